// The main window Form1: the input form on four tab pages and the commands
// Calculate, Save, Open, Print, About and Exit. It owns the design record.
#pragma once

#include "calc/footing_design.h"
#include "change_tracker.h"
#include "model/base_rec.h"
#include "model/form_texts.h"

#include <QString>
#include <QWidget>

#include <functional>

class QDialog;

namespace Ui {
class Form1;
}

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // Calculate after the form is read: the capture of the texts into the record
    // and the design (CalculateFooting by default, in the form's sizing mode).
    using Designer = std::function<FootingDesign(const FormTexts&, TBaseRec&)>;
    // Tells of the failed checks, draws the sheet of the finished design and
    // shows it; called after a successful design in both sizing modes. The form
    // texts give the soil class.
    using SheetHook = std::function<void(const FootingDesign&, const FormTexts&)>;
    // Shows the message of an error that ended a command.
    using ErrorReporter = std::function<void(const QString&)>;
    // Asks for a project file name, starting in `folder` (with `fileName`
    // suggested for Save); an empty name means the user cancelled.
    using FileNameAsker = std::function<QString(const QString& folder, const QString& fileName)>;
    using Command = std::function<void()>;
    // Asks whether to save the changes of the project named so.
    using ChangesQuestion = std::function<UnsavedChangesAnswer(const QString& name)>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one design record of the run and the name last chosen in the Open dialog.
    TBaseRec& baseRec() { return BaseRec; }
    const TBaseRec& baseRec() const { return BaseRec; }
    const QString& projectFileName() const { return ProjectFileName; }
    void setProjectFileName(const QString& name) { ProjectFileName = name; }
    // The folder of the last project opened or saved in this run, where the
    // dialogs start; the documents folder before the first.
    const QString& projectFolder() const { return projectFolder_; }
    void setProjectFolder(const QString& folder) { projectFolder_ = folder; }

    // Whether the form differs from what was last opened or saved.
    bool hasUnsavedChanges() const;
    // Before the form is closed or replaced: with changes, asks whether to save
    // them (保存 runs Save with its dialog). False when the user cancels or the
    // save does not happen: the form must then stay as it is.
    bool settleUnsavedChanges();
    // Open of a file chosen outside the open dialog (the recent files): asks
    // about unsaved changes first.
    void openProjectFileAsked(const QString& path);

    // Every control of the five pages as texts and list positions.
    FormTexts formTexts() const;
    // Shows the texts in the controls. List positions are set without running the
    // list handlers; a change of the sizing mode or the shape applies
    // sizingModeToggled.
    void setFormTexts(const FormTexts& texts);

    // The input capture of Calculate (and of Save): reads the form into the record.
    // On a text that is not a number it reports the error, leaves the record as it
    // was and returns false.
    bool captureInput();

    void setDesigner(Designer designer) { designer_ = std::move(designer); }
    void setSheetHook(SheetHook hook) { sheetHook_ = std::move(hook); }
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // The save and open dialogs by default.
    void setSaveNameAsker(FileNameAsker asker) { askSaveName_ = std::move(asker); }
    void setOpenNameAsker(FileNameAsker asker) { askOpenName_ = std::move(asker); }
    void setPrintCommand(Command command) { print_ = std::move(command); }
    void setAboutDialog(QDialog* dialog) { about_ = dialog; }
    // The question about unsaved changes; a message box by default.
    void setChangesQuestion(ChangesQuestion question) { askAboutChanges_ = std::move(question); }

    // Shows an error message through the reporter (a message box by default).
    void reportError(const QString& message);

    // Save without its dialog: the capture of the form, then the file at `path`,
    // replaced atomically. A field that is not a number, a text the file's code
    // page cannot hold or a failed write is reported, and nothing is written.
    // ProjectFileName stays as it is. Returns whether the file was written.
    bool saveProjectFile(const QString& path);
    // Open without its dialog (also the file named on the command line). A valid
    // project file replaces the record's input and the form and becomes
    // ProjectFileName; a file with another first line, a damaged or an unreadable
    // file is reported and changes nothing at all.
    void openProjectFile(const QString& path);

  signals:
    // A project file was opened or saved under this name.
    void projectFileUsed(const QString& path);

  public slots:
    void calculateClicked();
    void aboutClicked();
    void exitClicked();
    void printClicked(); // the last design (enabled once there is one)
    void saveClicked();
    void openClicked();
    void sizingModeToggled();
    void concreteChosen();
    void steelChosen();
    void soilChosen();
    // The user's choice of the edition: swaps the three lists, keeping what
    // carries over, and shows the new table strengths.
    void editionChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    bool capture(const FormTexts& texts);
    const MaterialTables& shownTables() const;
    // Save's check of the input, its dialog and the file; whether it was written.
    bool saveWithDialog();
    void showTitle();

    Ui::Form1* ui;
    TBaseRec BaseRec;
    QString ProjectFileName;
    QString projectFolder_;
    Designer designer_;
    SheetHook sheetHook_;
    ErrorReporter reporter_;
    FileNameAsker askSaveName_;
    FileNameAsker askOpenName_;
    Command print_;
    ChangesQuestion askAboutChanges_;
    QDialog* about_ = nullptr;
    CodeEdition listsEdition_ = CodeEdition::Gbj7_89; // the edition the lists show
    ChangeTracker* changes_ = nullptr;
};
