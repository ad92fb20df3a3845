// Whether the input differs from what was last opened or saved (or from the
// start state), shown in the window's title; and the question that keeps a
// change from being lost when the form is closed or replaced.
#pragma once

#include "model/form_texts.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class ChangeTracker : public QObject {
    Q_OBJECT
  public:
    using FormReader = std::function<FormTexts()>;

    // Watches every input control under `form`; `read` gives the form's texts.
    // The start state counts as saved.
    ChangeTracker(QWidget* form, FormReader read);

    // What the form shows now is what the file holds (after Open and Save).
    void markSaved();
    bool isModified() const { return modified_; }

  signals:
    void modifiedChanged(bool modified);

  public slots:
    // Compares the form with the saved state; emits when that changes.
    void compareWithSaved();

  private:
    FormReader read_;
    FormTexts saved_;
    bool modified_ = false;
};

// "钢筋混凝土Varimo", then " - " and the file's name when there is one, and
// " *" while there are changes.
QString MainWindowTitle(const QString& projectFile, bool modified);

enum class UnsavedChangesAnswer { Save, Discard, Cancel };

// "是否保存对“name”的修改？" with 保存 / 不保存 / 取消; closing the box cancels.
UnsavedChangesAnswer AskToSaveChanges(QWidget* parent, const QString& name);
