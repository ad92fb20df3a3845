// The input form as plain texts: what every control of the four tab pages shows.
// The main window and the batch tool both go through this, so a footing read
// from a file is designed exactly as the window would design it.
#pragma once

#include "base_rec.h"
#include "materials.h"
#include "soil_form.h"

#include <array>
#include <string>

struct FormTexts {
    // Every plain field starts at its default (the field table holds them).
    FormTexts();

    // Page "基本参数"
    std::string BaseNameEdit = "XX工程 J-1";
    CodeEdition CodeBox = CodeEdition::Gbj7_89; // the edition the three lists belong to
    std::string LoadFactorEdit;                 // read under GB 50007-2011 only
    int CStr = 2;                               // list positions
    std::string fcstr;
    std::string ftstr;
    int SteelStr = 1;
    std::string fystr;
    std::string aasstr;
    int SoilBox = 11;
    std::string fkEdit;
    std::string netabEdit;
    std::string netadEdit;
    std::string gammaEdit;
    std::string gamma0Edit;
    std::string dEdit;
    std::string ColumnGradeBox; // under GB 50007-2011 only
    std::string BlindingChk;    // "1" or "0", under GB 50007-2011 only
    // Page "荷  载"
    std::string LoadNumEdit;
    std::string HtEdit;
    std::string gammaGEdit;
    // Load sets 1 … 6 (grid rows), columns F, Mx, My, Qx, Qy.
    std::array<std::array<std::string, 5>, 6> LoadGrid = {
        {{" 2000.0", "100.0", "100.0", " 22.0", " -34.0"}}};
    // Page "基础尺寸"
    std::string BxdivByEdit;
    std::string BaseStepEdit;
    std::string BcEdit;
    std::string HcEdit;
    bool AutoSizeChk = true;
    std::string BaseSizeSnapBox;
    std::string BaseHSnapBox;
    std::string HminEdit;
    std::string alfabEdit;
    std::string alfahEdit;
    std::string ShapeBox;      // "0" 阶梯形, "1" 锥形
    std::string SlopeEdgeEdit; // mm, h1 of a sloped footing
    std::string LedgeEdit;     // mm, the platform beyond the column
    // Hand-entered steps 1 … 6 (grid rows), columns Bx, By, H in m.
    std::array<std::array<std::string, 3>, 6> StringGrid2{};
    // Page "选  项"
    std::string dminBox;
    std::string smaxBox;
    std::string sminBox;
    std::string rhominEdit;
    std::string AlfaAsEdit;
    std::string sPrecisionBox;
    std::string HsMaxBox;
    std::string HsMinBox;
    // Page "地基土层"
    SoilTexts Soil;
    std::string BlindingThickEdit;    // mm
    std::string BlindingOverhangEdit; // mm
    // Page "荷载工况" (where the edition forms the combinations): the cases D, L,
    // Wx, Wy, Ex, Ey (grid rows), columns F, Mx, My, Qx, Qy as standard values;
    // a row left blank is a case not given. Then the combination factors.
    std::array<std::array<std::string, 5>, kLoadCaseCount> CaseGrid{};
    std::string CaseGammaGEdit;
    std::string CaseGammaGFavourableEdit;
    std::string CaseGammaQEdit;
    std::string CaseGammaLEdit;
    std::string LivePsiCEdit;
    std::string LivePsiQEdit;
    std::string WindPsiCEdit;
    std::string GravityLiveEdit;
    std::string GammaEhEdit;
    std::string ZetaAEdit;

    bool operator==(const FormTexts&) const = default;
};

// Reads every control into the record, in the order of the Calculate command:
// numbers parsed, axial forces made positive, millimetres converted to metres.
// A text that is not a number, or a value whose meaning forbids it, throws
// InputError naming the field and quoting the text; the record is then left
// exactly as it was. Refused: column sizes, minimum height, moduli, aspect ratio,
// unit weights, fk, the free-entry fc/ft/fy, as, alfab, alfah, rhomin, AlfaAs,
// step heights and bar limits of zero or less; a negative d or Ht; alfab or alfah
// below 1; as not below the minimum height; smin above smax; smax below the
// spacing modulus; an aspect ratio outside 0.2 … 5; under GB 50007-2011 a load
// factor outside 1.0 … 2.0. Loads may have any sign. Where the edition forms the
// combinations, the load-case page is read instead of the load sets (the load
// count and grid are then neither read nor checked): a case row with a cell that
// is not blank is a case (blank cells 0), D must be given with F > 0, the factors
// within their ranges; and the materials must meet the edition's rules
// (EditionMaterialFault). The list positions are read
// in the lists of the form's edition. The free-entry fc, ft and fy (where the
// chosen grade or type has no table strength) go into the record as numbers.
void CaptureForm(const FormTexts& form, TBaseRec& rec);

// Whether the step table holds hand-entered sizes: the sizing box unchecked and
// a cell of rows 1 … BaseStep not blank.
bool HoldsHandSteps(const FormTexts& form);

// Texts of the lists (for the sheet): soil class shown in the soil list of the
// form's edition.
std::string SoilText(const FormTexts& form);
