#include "main_window.h"

#include "about_dialog.h"
#include "calc/calculate.h"
#include "change_tracker.h"
#include "form_bridge.h"
#include "form_font.h"
#include "form_grid.h"
#include "io/project_file.h"
#include "io/project_form.h"
#include "load_rows.h"
#include "model/code_editions.h"
#include "model/design_error.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "pitch_label.h"
#include "project_dialogs.h"
#include "typed_list.h"
#include "ui_main_window.h"
#include "window_keys.h"
#include "window_layout.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>

namespace {

const QColor kInputColour(0, 0, 255);        // input controls
const QColor kGreyGridColour(128, 128, 128); // step table in automatic sizing

// The colour of what the user typed or chose. Without allGroups a disabled
// control keeps the style's grey.
void setTextColour(QWidget* w, const QColor& colour, bool allGroups,
                   std::initializer_list<QPalette::ColorRole> roles) {
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group == QPalette::Disabled && !allGroups)
            continue;
        for (auto role : roles)
            pal.setColor(group, role, colour);
    }
    w->setPalette(pal);
}

void setInputColour(QWidget* w) {
    setTextColour(w, kInputColour, false,
                  {QPalette::Text, QPalette::ButtonText, QPalette::WindowText});
}

void setCellColour(QWidget* grid, const QColor& colour, bool allGroups) {
    setTextColour(grid, colour, allGroups, {QPalette::Text});
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(new Ui::Form1) {
    // Font and label colour before the controls are built: each control lays
    // out its text once, in the font it shows.
    setFont(FormFont(kFormFontPixels));
    setTextColour(this, Qt::black, false, {QPalette::WindowText}); // labels
    ui->setupUi(this);
    designer_ = [](const FormTexts& texts, TBaseRec& rec) {
        return CalculateFooting(texts, rec, texts.AutoSizeChk);
    };
    reporter_ = [this](const QString& message) {
        QMessageBox::critical(this, windowTitle(), message);
    };
    askSaveName_ = [this](const QString& folder, const QString& fileName) {
        return AskSaveProjectName(this, folder, fileName);
    };
    askOpenName_ = [this](const QString& folder, const QString&) {
        return AskOpenProjectName(this, folder);
    };
    askAboutChanges_ = [this](const QString& name) { return AskToSaveChanges(this, name); };
    projectFolder_ = DefaultProjectFolder();
    FormCreate();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::calculateClicked);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::aboutClicked);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::exitClicked);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::printClicked);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::saveClicked);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::openClicked);
    connect(ui->AutoSizeChk, &QCheckBox::toggled, this, &TForm1::sizingModeToggled);
    connect(ui->ShapeBox, &QComboBox::currentIndexChanged, this, &TForm1::sizingModeToggled);
    // Only the user's choice runs the list handlers, never a selection made here.
    connect(ui->CStr, &QComboBox::activated, this, &TForm1::concreteChosen);
    connect(ui->SteelStr, &QComboBox::activated, this, &TForm1::steelChosen);
    connect(ui->SoilBox, &QComboBox::activated, this, &TForm1::soilChosen);
    connect(ui->CodeBox, &QComboBox::activated, this, &TForm1::editionChosen);
    connect(ui->LoadNumEdit, &QSpinBox::valueChanged, this,
            [this](int count) { ShowLoadRowsInUse(ui->LoadGrid, count); });
    ShowLoadRowsInUse(ui->LoadGrid, ui->LoadNumEdit->value());
    AddCommandKeys(this);

    // The start state counts as saved; every change after it shows in the title.
    changes_ = new ChangeTracker(ui->PageControl1, [this] { return formTexts(); });
    connect(changes_, &ChangeTracker::modifiedChanged, this, &TForm1::showTitle);
    showTitle();

    // Enter anywhere in the form runs Calculate, as the default button of a dialog.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    delete ui;
}

void TForm1::FormCreate() {
    // What is typed is what is read: no completion from the list entries.
    MakeTypedLists(this);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w))
            setInputColour(w);
    }
    SetUpGrid(
        ui->LoadGrid,
        {{QStringLiteral("荷载组号"), QStringLiteral(" Fi(kN)"), QStringLiteral("Mxi(kN.m)"),
          QStringLiteral("Myi(kN.m)"), QStringLiteral(" Qxi(kN)"), QStringLiteral(" Qyi(kN)")},
         {QStringLiteral("   1"), QStringLiteral("   2"), QStringLiteral("   3"),
          QStringLiteral("   4"), QStringLiteral("   5"), QStringLiteral("   6")},
         {60, 55, 68, 68, 59, 60},
         20,
         false});
    setCellColour(ui->LoadGrid, kInputColour, false);
    // The load grid shows all of its cells without scrolling.
    const int frame = 2 * ui->LoadGrid->frameWidth();
    ui->LoadGrid->setFixedSize(60 + 55 + 68 + 68 + 59 + 60 + frame, 7 * 20 + frame);

    // The load cases (standard values) where the edition forms the combinations.
    {
        QStringList cases;
        for (std::size_t k = 0; k < kLoadCaseCount; ++k)
            cases << QString::fromUtf8(kLoadCaseNames[k]) + QLatin1Char(' ') +
                         QString::fromUtf8(kLoadCaseSymbols[k]);
        SetUpGrid(ui->CaseGrid, {{QStringLiteral("工况"), QStringLiteral("  F(kN)"),
                                  QStringLiteral("Mx(kN.m)"), QStringLiteral("My(kN.m)"),
                                  QStringLiteral(" Qx(kN)"), QStringLiteral(" Qy(kN)")},
                                 cases,
                                 {88, 56, 64, 64, 56, 56},
                                 20,
                                 false});
        setCellColour(ui->CaseGrid, kInputColour, false);
        ui->CaseGrid->setFixedSize(88 + 56 + 64 + 64 + 56 + 56 + frame, 7 * 20 + frame);
    }
    SetUpGrid(
        ui->StringGrid2,
        {{QStringLiteral(" 阶数"), QStringLiteral("Bxi(m)"), QStringLiteral("Byi(m)"),
          QStringLiteral("Hi(m)"), QStringLiteral("Mxi(kN.m)"), QStringLiteral("Myi(kN.m)"),
          QStringLiteral("Asxi(mm2)"), QStringLiteral("Asyi(mm2)"), QStringLiteral("x向抗剪"),
          QStringLiteral("y向抗剪"), QStringLiteral("x向抗冲切"), QStringLiteral("y向抗冲切")},
         {QStringLiteral("  1"), QStringLiteral("  2"), QStringLiteral("  3"),
          QStringLiteral("  4"), QStringLiteral("  5"), QStringLiteral("  6")},
         {40, 44, 44, 39, 64, 64, 64, 64, 53, 53, 67, 67},
         20,
         true});
    SetUpGrid(ui->SoilLayerGrid,
              {{QStringLiteral("层号"), QStringLiteral("名称"), QStringLiteral("厚度(m)"),
                QStringLiteral("γ(kN/m3)"), QStringLiteral("Es(MPa)"), QStringLiteral("fak(kPa)"),
                QStringLiteral("ηd")},
               {QStringLiteral("  1"), QStringLiteral("  2"), QStringLiteral("  3"),
                QStringLiteral("  4"), QStringLiteral("  5"), QStringLiteral("  6"),
                QStringLiteral("  7"), QStringLiteral("  8"), QStringLiteral("  9"),
                QStringLiteral(" 10")},
               {34, 100, 50, 68, 62, 58, 40},
               20,
               false});
    setCellColour(ui->SoilLayerGrid, kInputColour, false);
    ui->SoilLayerGrid->setFixedSize(34 + 100 + 50 + 68 + 62 + 58 + 40 + frame, 11 * 20 + frame);
    // Layer 1 is the bearing layer: its γ, fak and ηd are page 1's.
    for (QLineEdit* edit : {ui->gammaEdit, ui->fkEdit, ui->netadEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowBearingLayer(*ui); });
    // Every control starts at the default its field is described with.
    setFormTexts(FormTexts{});

    sizingModeToggled();
    // Smaller, the pages and the command column would be cut off; larger, the
    // pages take the room.
    GrowPagesWithWindow(this);

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

FormTexts TForm1::formTexts() const {
    return ReadForm(*ui);
}

void TForm1::setFormTexts(const FormTexts& texts) {
    WriteForm(*ui, texts);
    listsEdition_ = texts.CodeBox;
}

const MaterialTables& TForm1::shownTables() const {
    return MaterialTablesOf(EditionShown(*ui));
}

void TForm1::reportError(const QString& message) {
    if (reporter_)
        reporter_(message);
}

bool TForm1::capture(const FormTexts& texts) {
    try {
        CaptureForm(texts, BaseRec);
        return true;
    } catch (const DesignError& e) {
        reportError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TForm1::captureInput() {
    return capture(formTexts());
}

void TForm1::calculateClicked() {
    const FormTexts texts = formTexts();
    if (!designer_)
        return;
    try {
        // The capture, then automatic sizing or the check of the entered sizes.
        const FootingDesign design = designer_(texts, BaseRec);
        ui->Button4->setEnabled(true); // there is a design to print
        if (sheetHook_)
            sheetHook_(design, texts);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}

void TForm1::aboutClicked() {
    if (!about_)
        about_ = new TForm8(this);
    about_->exec();
}

void TForm1::exitClicked() {
    close();
}

void TForm1::printClicked() {
    if (print_)
        print_();
}

void TForm1::saveClicked() {
    saveWithDialog();
}

bool TForm1::saveWithDialog() {
    // A bad field is told before the dialog, not after a name was chosen.
    TBaseRec probe = BaseRec;
    try {
        CaptureForm(formTexts(), probe);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
        return false;
    }
    const QString path =
        askSaveName_ ? askSaveName_(projectFolder_, ProjectFileNameFor(formTexts().BaseNameEdit))
                     : QString();
    return !path.isEmpty() && saveProjectFile(path);
}

void TForm1::openClicked() {
    if (!settleUnsavedChanges())
        return;
    const QString path = askOpenName_ ? askOpenName_(projectFolder_, QString()) : QString();
    if (!path.isEmpty())
        openProjectFile(path);
}

void TForm1::openProjectFileAsked(const QString& path) {
    if (settleUnsavedChanges())
        openProjectFile(path);
}

bool TForm1::hasUnsavedChanges() const {
    return changes_ && changes_->isModified();
}

bool TForm1::settleUnsavedChanges() {
    if (!hasUnsavedChanges())
        return true;
    QString name = QFileInfo(ProjectFileName).fileName();
    if (name.isEmpty())
        name = ui->BaseNameEdit->text().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("未命名");
    switch (askAboutChanges_ ? askAboutChanges_(name) : AskToSaveChanges(this, name)) {
    case UnsavedChangesAnswer::Save:
        return saveWithDialog();
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void TForm1::showTitle() {
    setWindowTitle(MainWindowTitle(ProjectFileName, hasUnsavedChanges()));
}

bool TForm1::saveProjectFile(const QString& path) {
    try {
        SaveProject(path, formTexts(), BaseRec);
        projectFolder_ = QFileInfo(path).absolutePath();
        // The form is this file now: its name in the title, no changes.
        ProjectFileName = path;
        changes_->markSaved();
        showTitle();
        emit projectFileUsed(path);
        return true;
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
        return false;
    }
}

void TForm1::openProjectFile(const QString& path) {
    // The whole file is read and checked before anything is changed.
    const ProjectReadResult read = LoadProjectFile(path);
    std::string message;
    switch (read.outcome) {
    case ProjectOutcome::NotProjectFile:
    case ProjectOutcome::Error:
        message = read.message;
        break;
    case ProjectOutcome::Loaded:
        try {
            // A file without the step-height line was made with the defaults.
            FormTexts start = formTexts();
            start.HsMaxBox = FormTexts{}.HsMaxBox;
            start.HsMinBox = FormTexts{}.HsMinBox;
            const FormTexts shown = ApplyProject(read.data, BaseRec, start);
            setFormTexts(shown);
            ProjectFileName = path;
            projectFolder_ = QFileInfo(path).absolutePath();
            // The design of the footing shown before is not this one's.
            ui->Button4->setEnabled(false);
            changes_->markSaved();
            showTitle();
            emit projectFileUsed(path);
            return;
        } catch (const std::exception& e) {
            message = e.what();
        }
        break;
    }
    reportError(QString::fromStdString(OpenErrorMessage(path, message)));
}

void TForm1::sizingModeToggled() {
    const bool automatic = ui->AutoSizeChk->isChecked();
    // A sloped footing has no steps: the step settings are not read for it.
    const bool stepped = ui->ShapeBox->currentIndex() != 1;
    ui->BaseStepLabel->setEnabled(!automatic && stepped);
    ui->BaseStepEdit->setEnabled(!automatic && stepped);
    for (QWidget* w : {static_cast<QWidget*>(ui->HsMaxLabel), static_cast<QWidget*>(ui->HsMaxBox),
                       static_cast<QWidget*>(ui->HsMinLabel), static_cast<QWidget*>(ui->HsMinBox)})
        w->setEnabled(stepped);
    ui->BxdivByLabel->setEnabled(automatic);
    ui->BxdivByEdit->setEnabled(automatic);
    ui->StringGrid2Label->setEnabled(!automatic);
    ui->StringGrid2->setEnabled(!automatic);
    setCellColour(ui->StringGrid2, automatic ? kGreyGridColour : kInputColour, true);
}

void TForm1::concreteChosen() {
    const int position = ui->CStr->currentIndex();
    if (position < 0)
        return;
    const MaterialTables& tables = shownTables();
    const bool free = position == tables.freeConcretePosition();
    for (QWidget* w : {static_cast<QWidget*>(ui->fcLabel), static_cast<QWidget*>(ui->fcUnitLabel),
                       static_cast<QWidget*>(ui->ftLabel), static_cast<QWidget*>(ui->ftUnitLabel),
                       static_cast<QWidget*>(ui->fcstr), static_cast<QWidget*>(ui->ftstr)})
        w->setEnabled(free);
    if (free)
        return; // the grade becomes 65 at the next Calculate
    BaseRec.ConcreteGrade = ConcreteGradeAt(tables, position);
    BaseRec.fc = GetFc(tables, BaseRec);
    ui->fcstr->setText(qs(FormatFixed(BaseRec.fc, 1)));
    BaseRec.ft = GetFt(tables, BaseRec);
    ui->ftstr->setText(qs(FormatFixed(BaseRec.ft, 2)));
}

void TForm1::steelChosen() {
    const int position = ui->SteelStr->currentIndex();
    if (position < 0)
        return;
    const MaterialTables& tables = shownTables();
    const bool free = position == tables.freeSteelPosition();
    for (QWidget* w : {static_cast<QWidget*>(ui->fyLabel), static_cast<QWidget*>(ui->fyUnitLabel),
                       static_cast<QWidget*>(ui->fystr)})
        w->setEnabled(free);
    if (free)
        return;
    BaseRec.SteelType = SteelTypeAt(position);
    BaseRec.fy = GetFy(tables, BaseRec);
    ui->fystr->setText(qs(FormatFixed(BaseRec.fy, 1)));
}

void TForm1::soilChosen() {
    const int position = ui->SoilBox->currentIndex();
    const auto soil = shownTables().soil;
    if (position >= 0 && position < static_cast<int>(soil.size())) {
        const SoilRow& row = soil[static_cast<std::size_t>(position)];
        if (row.fromTable) {
            BaseRec.netab = row.netab;
            BaseRec.netad = row.netad;
        }
    }
    ui->netabEdit->setText(qs(FormatFixed(BaseRec.netab, 2)));
    ui->netadEdit->setText(qs(FormatFixed(BaseRec.netad, 2)));
}

void TForm1::editionChosen() {
    const CodeEdition to = EditionShown(*ui);
    if (to == listsEdition_)
        return;
    const MaterialTables& tables = MaterialTablesOf(to);
    // The grade when the new list has it (also "其它"), else its lowest grade.
    const std::string concreteName = ui->CStr->currentText().toStdString();
    const int concrete = std::max(0, ConcreteListPosition(tables, concreteName));
    const std::string steelName = ui->SteelStr->currentText().toStdString();
    // The grade that corresponds between the lists (Ⅱ级 ↔ HRB335) carries over,
    // anything else becomes the edition's usual one.
    const CodeEditionEntry& next = EditionEntry(to);
    const bool carries = steelName == EditionEntry(listsEdition_).carriedSteel;
    // A grade both lists hold (HRB400 between GB 50007-2011 and GB 55003-2021)
    // stays; the free entry does not carry over.
    const int same = SteelListPosition(tables, steelName);
    const int steel =
        same >= 0 && same != tables.freeSteelPosition()
            ? same
            : std::max(0, SteelListPosition(tables, carries ? next.carriedSteel : next.usualSteel));
    // The soil rows do not correspond: "其他", keeping the entered ηb and ηd.
    ShowEdition(*ui, to, concrete, steel, tables.otherSoilPosition());
    listsEdition_ = to;
    concreteChosen();
    steelChosen();
    // Under GB 55003-2021 a grade its lists do not hold is replaced (HRB335 is no
    // longer produced; GB 55008-2021 2.0.2 starts at C25): the engineer is told.
    if (next.loads != EnteredLoads::LoadCases)
        return;
    QStringList replaced;
    const QString concreteNow = ui->CStr->currentText();
    const QString steelNow = ui->SteelStr->currentText();
    if (ConcreteListPosition(tables, concreteName) < 0 && concreteNow != qs(concreteName))
        replaced << QStringLiteral("混凝土%1低于GB 55008-2021 2.0.2的最低等级，改为%2")
                        .arg(qs(concreteName), concreteNow);
    if (same < 0 && steelNow != qs(steelName))
        replaced
            << QStringLiteral("钢筋%1已停止生产、不再列入，改为%2").arg(qs(steelName), steelNow);
    if (!replaced.isEmpty())
        reportError(QStringLiteral("“设计规范”改为%1：%2。")
                        .arg(qs(next.name), replaced.join(QStringLiteral("；"))));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // Other windows (a dialog, an open list) and a focused push button, which
    // Enter presses itself, keep their own handling.
    if (!target || target->window() != this || qobject_cast<QPushButton*>(target))
        return false;
    for (QWidget* w = target; w && w != this; w = w->parentWidget()) {
        // In a grid Enter commits the cell and goes down, as in a spreadsheet.
        if (auto* grid = qobject_cast<FormGrid*>(w)) {
            grid->commitAndMoveDown();
            return true;
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            spin->interpretText(); // a count typed beyond 1 … 6 is brought into range
            break;
        }
    }
    ui->Button1->click();
    return true;
}
