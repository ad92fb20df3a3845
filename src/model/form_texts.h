// The input form as plain texts: what every control of the four tab pages shows.
// The main window and the batch tool both go through this, so a footing read
// from a file is designed exactly as the window would design it.
#pragma once

#include "base_rec.h"
#include "materials.h"

#include <array>
#include <string>

struct FormTexts {
    // Page "基本参数"
    std::string BaseNameEdit = "XX工程 J-1";
    CodeEdition CodeBox = CodeEdition::Gbj7_89; // the edition the three lists belong to
    std::string LoadFactorEdit = "1.35";        // read under GB 50007-2011 only
    int CStr = 2;                               // list positions
    std::string fcstr = "11.0";
    std::string ftstr = "1.50";
    int SteelStr = 1;
    std::string fystr = "310.0";
    std::string aasstr = "50.0";
    int SoilBox = 11;
    std::string fkEdit = "150.0";
    std::string netabEdit = "0";
    std::string netadEdit = "1.0";
    std::string gammaEdit = "18.0";
    std::string gamma0Edit = "18.0";
    std::string dEdit = "1.0";
    // Page "荷  载"
    std::string LoadNumEdit = "1";
    std::string HtEdit = "1.0";
    std::string gammaGEdit = "20.0";
    // Load sets 1 … 6 (grid rows), columns F, Mx, My, Qx, Qy.
    std::array<std::array<std::string, 5>, 6> LoadGrid = {
        {{" 2000.0", "100.0", "100.0", " 22.0", " -34.0"}}};
    // Page "基础尺寸"
    std::string BxdivByEdit = "1.0";
    std::string BaseStepEdit = "1";
    std::string BcEdit = "0.40";
    std::string HcEdit = "0.40";
    bool AutoSizeChk = true;
    std::string BaseSizeSnapBox = "100";
    std::string BaseHSnapBox = "50";
    std::string HminEdit = "300";
    std::string alfabEdit = "1.0";
    std::string alfahEdit = "1.2";
    // Hand-entered steps 1 … 6 (grid rows), columns Bx, By, H in m.
    std::array<std::array<std::string, 3>, 6> StringGrid2{};
    // Page "选  项"
    std::string dminBox = "12";
    std::string smaxBox = "250";
    std::string sminBox = "150";
    std::string rhominEdit = "0.15";
    std::string AlfaAsEdit = "1.00";
    std::string sPrecisionBox = "50";
    std::string HsMaxBox = "500";
    std::string HsMinBox = "300";

    // The free-entry strength boxes, for GetFt/GetFc/GetFy.
    FreeStrengthTexts freeStrengths() const { return {fcstr, ftstr, fystr}; }
};

// Range of the load factor (basic over standard combination).
inline constexpr double kMinLoadFactor = 1.0;
inline constexpr double kMaxLoadFactor = 2.0;

// Plan aspect ratios BxdivBy of a pad footing.
inline constexpr double kMinAspectRatio = 0.2;
inline constexpr double kMaxAspectRatio = 5.0;

// Reads every control into the record, in the order of the Calculate command:
// numbers parsed, axial forces made positive, millimetres converted to metres.
// A text that is not a number, or a value whose meaning forbids it, throws
// InputError naming the field and quoting the text; the record is then left
// exactly as it was. Refused: column sizes, minimum height, moduli, aspect ratio,
// unit weights, fk, the free-entry fc/ft/fy, as, alfab, alfah, rhomin, AlfaAs,
// step heights and bar limits of zero or less; a negative d or Ht; alfab or alfah
// below 1; as not below the minimum height; smin above smax; smax below the
// spacing modulus; an aspect ratio outside 0.2 … 5; under GB 50007-2011 a load
// factor outside 1.0 … 2.0. Loads may have any sign. The list positions are read
// in the lists of the form's edition.
void CaptureForm(const FormTexts& form, TBaseRec& rec);

// Texts of the lists (for the sheet): soil class shown in the soil list of the
// form's edition.
std::string SoilText(const FormTexts& form);
