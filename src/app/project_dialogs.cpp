#include "project_dialogs.h"

#include "io/project_data.h"
#include "sheet/sheet_output.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString runDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

QString DefaultProjectFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString ProjectFileNameFor(const std::string& baseName) {
    const QString stem = FootingFileStem(baseName);
    if (stem.isEmpty())
        return {};
    return stem + QLatin1Char('.') + QString::fromUtf8(kProjectExtension);
}

void SetUpProjectDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& folder,
                        const QString& fileName) {
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(kProjectDialogFilter));
    dialog.setDefaultSuffix(QString::fromUtf8(kProjectExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(folder);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

QString AskSaveProjectName(QWidget* parent, const QString& folder, const QString& fileName) {
    QFileDialog dialog(parent);
    SetUpProjectDialog(dialog, QFileDialog::AcceptSave, folder, fileName);
    return runDialog(dialog);
}

QString AskOpenProjectName(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    SetUpProjectDialog(dialog, QFileDialog::AcceptOpen, folder);
    return runDialog(dialog);
}
