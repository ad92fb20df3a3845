#include "change_tracker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

ChangeTracker::ChangeTracker(QWidget* form, FormReader read)
    : QObject(form), read_(std::move(read)), saved_(read_()) {
    // Every signal a change of the input sends; a comparison decides, so a value
    // typed back to what was saved is no change.
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &ChangeTracker::compareWithSaved);
    for (QComboBox* b : form->findChildren<QComboBox*>())
        connect(b, &QComboBox::currentIndexChanged, this, &ChangeTracker::compareWithSaved);
    // A spin's arrows change its edit with the edit's signals blocked.
    for (QSpinBox* b : form->findChildren<QSpinBox*>())
        connect(b, &QSpinBox::textChanged, this, &ChangeTracker::compareWithSaved);
    for (QCheckBox* c : form->findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, &ChangeTracker::compareWithSaved);
    for (QTableWidget* g : form->findChildren<QTableWidget*>())
        connect(g, &QTableWidget::itemChanged, this, &ChangeTracker::compareWithSaved);
}

void ChangeTracker::markSaved() {
    saved_ = read_();
    compareWithSaved();
}

void ChangeTracker::compareWithSaved() {
    const bool modified = !(read_() == saved_);
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

QString MainWindowTitle(const QString& projectFile, bool modified) {
    QString title = QStringLiteral("钢筋混凝土Varimo");
    if (!projectFile.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(projectFile).fileName();
    if (modified)
        title += QStringLiteral(" *");
    return title;
}

UnsavedChangesAnswer AskToSaveChanges(QWidget* parent, const QString& name) {
    QMessageBox box(QMessageBox::Warning, parent->window()->windowTitle(),
                    QStringLiteral("是否保存对“%1”的修改？").arg(name), QMessageBox::NoButton,
                    parent);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    save->setObjectName(QStringLiteral("SaveChangesButton"));
    discard->setObjectName(QStringLiteral("DiscardChangesButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChangesAnswer::Save;
    if (box.clickedButton() == discard)
        return UnsavedChangesAnswer::Discard;
    return UnsavedChangesAnswer::Cancel;
}
