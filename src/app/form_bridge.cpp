#include "form_bridge.h"

#include "calc/design_code.h"
#include "form_grid.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "ui_main_window.h"

#include <QSignalBlocker>

#include <array>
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

// CodeBox lists the editions in this order; the label of fkEdit under each,
// with the blanks over which the edit sits.
struct EditionEntry {
    CodeEdition edition;
    const char* fkLabel;
};
constexpr std::array<EditionEntry, 2> kEditionEntries = {{
    {CodeEdition::Gbj7_89, "地基承载力标准值fk:      (kPa)"},
    {CodeEdition::Gb50007_2011, "地基承载力特征值fak:     (kPa)"},
}};

const EditionEntry& entryOf(CodeEdition edition) {
    for (const EditionEntry& e : kEditionEntries)
        if (e.edition == edition)
            return e;
    return kEditionEntries.front();
}

int entryIndex(CodeEdition edition) {
    return static_cast<int>(&entryOf(edition) - kEditionEntries.data());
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
    if (i >= 0 && i < static_cast<int>(kEditionEntries.size()))
        return kEditionEntries[static_cast<std::size_t>(i)].edition;
    return CodeEdition::Gbj7_89;
}

void ShowEdition(Ui::Form1& ui, CodeEdition edition, int concrete, int steel, int soil) {
    const MaterialTables& tables = MaterialTablesOf(edition);
    {
        const QSignalBlocker block(ui.CodeBox);
        ui.CodeBox->setCurrentIndex(entryIndex(edition));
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
    ui.fkLabel->setText(QString::fromUtf8(entryOf(edition).fkLabel));
    const bool factored = DesignCodeOf(edition).standardLoads;
    ui.LoadFactorLabel->setEnabled(factored);
    ui.LoadFactorEdit->setEnabled(factored);
}

FormTexts ReadForm(const Ui::Form1& ui) {
    FormTexts f;
    f.BaseNameEdit = text(ui.BaseNameEdit);
    f.CodeBox = EditionShown(ui);
    f.LoadFactorEdit = text(ui.LoadFactorEdit);
    f.CStr = ui.CStr->currentIndex();
    f.fcstr = text(ui.fcstr);
    f.ftstr = text(ui.ftstr);
    f.SteelStr = ui.SteelStr->currentIndex();
    f.fystr = text(ui.fystr);
    f.aasstr = text(ui.aasstr);
    f.SoilBox = ui.SoilBox->currentIndex();
    f.fkEdit = text(ui.fkEdit);
    f.netabEdit = text(ui.netabEdit);
    f.netadEdit = text(ui.netadEdit);
    f.gammaEdit = text(ui.gammaEdit);
    f.gamma0Edit = text(ui.gamma0Edit);
    f.dEdit = text(ui.dEdit);
    f.LoadNumEdit = text(ui.LoadNumEdit);
    f.HtEdit = text(ui.HtEdit);
    f.gammaGEdit = text(ui.gammaGEdit);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            f.LoadGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                CellText(ui.LoadGrid, r, c).toStdString();
    f.BxdivByEdit = text(ui.BxdivByEdit);
    f.BaseStepEdit = text(ui.BaseStepEdit);
    f.BcEdit = text(ui.BcEdit);
    f.HcEdit = text(ui.HcEdit);
    f.AutoSizeChk = ui.AutoSizeChk->isChecked();
    f.BaseSizeSnapBox = text(ui.BaseSizeSnapBox);
    f.BaseHSnapBox = text(ui.BaseHSnapBox);
    f.HminEdit = text(ui.HminEdit);
    f.alfabEdit = text(ui.alfabEdit);
    f.alfahEdit = text(ui.alfahEdit);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            f.StringGrid2[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                CellText(ui.StringGrid2, r, c).toStdString();
    f.dminBox = text(ui.dminBox);
    f.smaxBox = text(ui.smaxBox);
    f.sminBox = text(ui.sminBox);
    f.rhominEdit = text(ui.rhominEdit);
    f.AlfaAsEdit = text(ui.AlfaAsEdit);
    f.sPrecisionBox = text(ui.sPrecisionBox);
    f.HsMaxBox = text(ui.HsMaxBox);
    f.HsMinBox = text(ui.HsMinBox);
    return f;
}

void WriteForm(Ui::Form1& ui, const FormTexts& f) {
    put(ui.BaseNameEdit, f.BaseNameEdit);
    ShowEdition(ui, f.CodeBox, f.CStr, f.SteelStr, f.SoilBox);
    put(ui.LoadFactorEdit, f.LoadFactorEdit);
    put(ui.fcstr, f.fcstr);
    put(ui.ftstr, f.ftstr);
    put(ui.fystr, f.fystr);
    put(ui.aasstr, f.aasstr);
    put(ui.fkEdit, f.fkEdit);
    put(ui.netabEdit, f.netabEdit);
    put(ui.netadEdit, f.netadEdit);
    put(ui.gammaEdit, f.gammaEdit);
    put(ui.gamma0Edit, f.gamma0Edit);
    put(ui.dEdit, f.dEdit);
    put(ui.LoadNumEdit, f.LoadNumEdit);
    put(ui.HtEdit, f.HtEdit);
    put(ui.gammaGEdit, f.gammaGEdit);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            SetCellText(ui.LoadGrid, r, c,
                        QString::fromStdString(
                            f.LoadGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    put(ui.BxdivByEdit, f.BxdivByEdit);
    put(ui.BaseStepEdit, f.BaseStepEdit);
    put(ui.BcEdit, f.BcEdit);
    put(ui.HcEdit, f.HcEdit);
    put(ui.BaseSizeSnapBox, f.BaseSizeSnapBox);
    put(ui.BaseHSnapBox, f.BaseHSnapBox);
    put(ui.HminEdit, f.HminEdit);
    put(ui.alfabEdit, f.alfabEdit);
    put(ui.alfahEdit, f.alfahEdit);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            SetCellText(
                ui.StringGrid2, r, c,
                QString::fromStdString(
                    f.StringGrid2[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    put(ui.dminBox, f.dminBox);
    put(ui.smaxBox, f.smaxBox);
    put(ui.sminBox, f.sminBox);
    put(ui.rhominEdit, f.rhominEdit);
    put(ui.AlfaAsEdit, f.AlfaAsEdit);
    put(ui.sPrecisionBox, f.sPrecisionBox);
    put(ui.HsMaxBox, f.HsMaxBox);
    put(ui.HsMinBox, f.HsMinBox);
    // Last, and not blocked: a change of the sizing mode raises the box's click.
    ui.AutoSizeChk->setChecked(f.AutoSizeChk);
}
