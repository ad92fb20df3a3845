#include "project_dialogs.h"

#include "io/project_data.h"

#include <QFileDialog>

namespace {

QString runDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(kProjectDialogFilter));
    dialog.setDefaultSuffix(QString::fromUtf8(kProjectExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

QString AskSaveProjectName(QWidget* parent) {
    return runDialog(parent, QFileDialog::AcceptSave);
}

QString AskOpenProjectName(QWidget* parent) {
    return runDialog(parent, QFileDialog::AcceptOpen);
}
