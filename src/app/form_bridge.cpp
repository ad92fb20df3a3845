#include "form_bridge.h"

#include "model/code_editions.h"

#include "form_grid.h"
#include "model/form_fields.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "ui_main_window.h"

#include <QColor>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}
// A list whose text is read: what the box shows, typed or chosen.
std::string text(const QComboBox* box) {
    return box->currentText().toStdString();
}
// A spin edit is read from its text as the user left it.
std::string text(const QSpinBox* spin) {
    return spin->cleanText().toStdString();
}

void put(QLineEdit* edit, const std::string& s) {
    edit->setText(QString::fromStdString(s));
}

void put(QComboBox* box, const std::string& s) {
    const QSignalBlocker block(box);
    const QString t = QString::fromStdString(s);
    const int i = box->findText(t);
    if (i >= 0)
        box->setCurrentIndex(i); // the list opens at the entry shown
    box->setEditText(t);
}

void put(QSpinBox* spin, const std::string& s) {
    std::int32_t v = 0;
    if (ParseWhole(s, v) && !s.empty()) {
        spin->setValue(v); // clamped to 1 … 6
    } else if (auto* line = spin->findChild<QLineEdit*>()) {
        line->setText(QString::fromStdString(s)); // shown as it is; the capture reports it
    }
}

// The label of a field whose label depends on the edition: its name, the
// colon, blanks over which the edit sits (25 half-width columns in all) and
// the unit.
QString editionLabel(const FormField& field, CodeEdition edition) {
    constexpr int kEditColumn = 25;
    const std::string label = std::string(FieldLabel(field, edition)) + ":";
    const std::string blanks(
        static_cast<std::size_t>(std::max(0, kEditColumn - TextColumns(label))), ' ');
    return QString::fromStdString(label + blanks + "(" + field.unit + ")");
}

template <typename Names> void fill(QComboBox* box, const Names& names, int index) {
    const QSignalBlocker block(box);
    QStringList items;
    for (const auto& n : names)
        items << QString::fromUtf8(n);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(index);
}

} // namespace

CodeEdition EditionShown(const Ui::Form1& ui) {
    const int i = ui.CodeBox->currentIndex();
    if (i >= 0 && i < static_cast<int>(kCodeEditions.size()) &&
        kCodeEditions[static_cast<std::size_t>(i)].listed)
        return kCodeEditions[static_cast<std::size_t>(i)].edition;
    return CodeEdition::Gbj7_89;
}

void ShowEdition(Ui::Form1& ui, CodeEdition edition, int concrete, int steel, int soil) {
    const MaterialTables& tables = MaterialTablesOf(edition);
    {
        std::vector<const char*> names;
        for (const CodeEditionEntry& e : kCodeEditions)
            if (e.listed)
                names.push_back(e.name);
        fill(ui.CodeBox, names, std::max(0, EditionPosition(edition)));
    }
    fill(ui.CStr, tables.concreteList, concrete);
    std::vector<const char*> steelNames;
    for (const SteelRow& r : tables.steel)
        steelNames.push_back(r.name);
    fill(ui.SteelStr, steelNames, steel);
    std::vector<const char*> soilNames;
    for (const SoilRow& r : tables.soil)
        soilNames.push_back(r.name);
    fill(ui.SoilBox, soilNames, soil);
    ui.fkLabel->setText(editionLabel(FieldOf(&FormTexts::fkEdit), edition));
    // Enabled exactly where the capture reads it.
    const bool factored = FieldApplies(FieldOf(&FormTexts::LoadFactorEdit), edition);
    ui.LoadFactorLabel->setEnabled(factored);
    ui.LoadFactorEdit->setEnabled(factored);
    // The column's grade: the footing's or one of the edition's grades; a grade
    // the new list has not becomes the footing's.
    {
        const QString shown = ui.ColumnGradeBox->currentText();
        std::vector<const char*> grades{kColumnGradeOfFooting};
        for (const ConcreteRow& r : tables.concrete)
            grades.push_back(r.name);
        const auto kept = std::find_if(grades.begin(), grades.end(), [&](const char* g) {
            return shown == QString::fromUtf8(g);
        });
        fill(ui.ColumnGradeBox, grades,
             kept == grades.end() ? 0 : static_cast<int>(kept - grades.begin()));
    }
    const bool checks = FieldApplies(FieldOf(&FormTexts::ColumnGradeBox), edition);
    ui.ColumnGradeLabel->setEnabled(checks);
    ui.ColumnGradeBox->setEnabled(checks);
    ui.BlindingChk->setEnabled(FieldApplies(FieldOf(&FormTexts::BlindingChk), edition));
    // Load cases instead of load sets: the load-case page is shown, the count and
    // the load grid take no input (the capture reads neither).
    const bool byCases = EditionEntry(edition).loads == EnteredLoads::LoadCases;
    ui.PageControl1->setTabVisible(ui.PageControl1->indexOf(ui.CaseSheet), byCases);
    for (QWidget* w : {static_cast<QWidget*>(ui.LoadNumLabel),
                       static_cast<QWidget*>(ui.LoadNumEdit), static_cast<QWidget*>(ui.LoadGrid)})
        w->setEnabled(!byCases);
    // The 2021 edition forms its quasi-permanent combination itself.
    const bool ratio = edition == CodeEdition::Gb50007_2011;
    ui.QuasiPermanentLabel->setEnabled(ratio);
    ui.QuasiPermanentEdit->setEnabled(ratio);
}

void ShowBearingLayer(Ui::Form1& ui) {
    const QSignalBlocker block(ui.SoilLayerGrid);
    const QLineEdit* const pageOne[] = {nullptr, nullptr,   ui.gammaEdit,
                                        nullptr, ui.fkEdit, ui.netadEdit};
    for (std::size_t c = 0; c < std::size(pageOne); ++c)
        if (SoilCellFromFirstPage(0, c)) {
            SetCellText(ui.SoilLayerGrid, 0, static_cast<int>(c), pageOne[c]->text().trimmed());
            if (QTableWidgetItem* item = ui.SoilLayerGrid->item(0, static_cast<int>(c))) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setForeground(QColor(Qt::gray));
            }
        }
    ui.SoilLayerGrid->viewport()->update();
}

namespace {

// The controls are found by the objectNames the field table gives them.
QWidget* formRoot(const Ui::Form1& ui) {
    return ui.PageControl1;
}

template <typename Control> Control* control(const Ui::Form1& ui, const FormField& f) {
    auto* c = formRoot(ui)->findChild<Control*>(QString::fromLatin1(f.name));
    if (!c)
        throw std::logic_error(std::string("no control ") + f.name);
    return c;
}

std::string readField(const Ui::Form1& ui, const FormField& f) {
    switch (f.control) {
    case FieldControl::LineEdit:
        return text(control<QLineEdit>(ui, f));
    case FieldControl::EditableList:
        return text(control<QComboBox>(ui, f));
    case FieldControl::SpinBox:
        return text(control<QSpinBox>(ui, f));
    case FieldControl::CheckBox:
        return control<QCheckBox>(ui, f)->isChecked() ? "1" : "0";
    case FieldControl::ChoiceList:
        return std::to_string(control<QComboBox>(ui, f)->currentIndex());
    }
    return {};
}

void writeField(Ui::Form1& ui, const FormField& f, const std::string& s) {
    switch (f.control) {
    case FieldControl::LineEdit:
        put(control<QLineEdit>(ui, f), s);
        break;
    case FieldControl::EditableList:
        put(control<QComboBox>(ui, f), s);
        break;
    case FieldControl::SpinBox:
        put(control<QSpinBox>(ui, f), s);
        break;
    case FieldControl::CheckBox:
        control<QCheckBox>(ui, f)->setChecked(s != "0");
        break;
    case FieldControl::ChoiceList:
        control<QComboBox>(ui, f)->setCurrentIndex(s == "1" ? 1 : 0);
        break;
    }
}

} // namespace

FormTexts ReadForm(const Ui::Form1& ui) {
    FormTexts f;
    f.BaseNameEdit = text(ui.BaseNameEdit);
    f.CodeBox = EditionShown(ui);
    f.CStr = ui.CStr->currentIndex();
    f.SteelStr = ui.SteelStr->currentIndex();
    f.SoilBox = ui.SoilBox->currentIndex();
    for (const FormField& field : kFormFields)
        f.*field.text = readField(ui, field);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            f.LoadGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                CellText(ui.LoadGrid, r, c).toStdString();
    for (int r = 0; r < static_cast<int>(kLoadCaseCount); ++r)
        for (int c = 0; c < 5; ++c)
            f.CaseGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                CellText(ui.CaseGrid, r, c).toStdString();
    f.AutoSizeChk = ui.AutoSizeChk->isChecked();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            f.StringGrid2[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                CellText(ui.StringGrid2, r, c).toStdString();
    f.Soil.WaterDepthEdit = text(ui.WaterDepthEdit);
    f.Soil.AllowableSettlementEdit = text(ui.AllowableSettlementEdit);
    f.Soil.QuasiPermanentEdit = text(ui.QuasiPermanentEdit);
    for (std::size_t r = 0; r < kMaxSoilLayers; ++r)
        for (std::size_t c = 0; c < kSoilGridColumns.size(); ++c)
            if (!SoilCellFromFirstPage(r, c)) // shown from page 1, read there
                f.Soil.SoilLayerGrid[r][c] =
                    CellText(ui.SoilLayerGrid, static_cast<int>(r), static_cast<int>(c))
                        .toStdString();
    return f;
}

void WriteForm(Ui::Form1& ui, const FormTexts& f) {
    put(ui.BaseNameEdit, f.BaseNameEdit);
    ShowEdition(ui, f.CodeBox, f.CStr, f.SteelStr, f.SoilBox);
    for (const FormField& field : kFormFields)
        writeField(ui, field, f.*field.text);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            SetCellText(ui.LoadGrid, r, c,
                        QString::fromStdString(
                            f.LoadGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    for (int r = 0; r < static_cast<int>(kLoadCaseCount); ++r)
        for (int c = 0; c < 5; ++c)
            SetCellText(ui.CaseGrid, r, c,
                        QString::fromStdString(
                            f.CaseGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            SetCellText(
                ui.StringGrid2, r, c,
                QString::fromStdString(
                    f.StringGrid2[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    put(ui.WaterDepthEdit, f.Soil.WaterDepthEdit);
    put(ui.AllowableSettlementEdit, f.Soil.AllowableSettlementEdit);
    put(ui.QuasiPermanentEdit, f.Soil.QuasiPermanentEdit);
    for (std::size_t r = 0; r < kMaxSoilLayers; ++r)
        for (std::size_t c = 0; c < kSoilGridColumns.size(); ++c)
            if (!SoilCellFromFirstPage(r, c))
                SetCellText(ui.SoilLayerGrid, static_cast<int>(r), static_cast<int>(c),
                            QString::fromStdString(f.Soil.SoilLayerGrid[r][c]));
    ShowBearingLayer(ui);
    // Last, and not blocked: a change of the sizing mode raises the box's click.
    ui.AutoSizeChk->setChecked(f.AutoSizeChk);
}
