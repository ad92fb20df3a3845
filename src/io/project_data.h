// The values of one project file, as plain data: what the reader returns and
// what the writer takes. Nothing here touches the design record or the form.
#pragma once

#include "model/base_rec.h"
#include "model/form_fields.h"
#include "model/materials.h"
#include "model/whole_number.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "钢筋混凝土VarimoV1.00版数据文件", the first line of every project file (UTF-8).
inline constexpr const char* kProjectHeader = "钢筋混凝土VarimoV1.00版数据文件";
inline constexpr const char* kProjectExtension = "FDN";
// File-type filter for the open and save dialogs.
inline constexpr const char* kProjectDialogFilter = "独立基础数据文件(*.FDN)";
// Tags of the lines after the last line of a GBJ 7-89 file, each written only
// where needed: the hand-entered step sizes (Bx By H of steps 1 … BaseStep in
// m) and the step-height range (HsMax HsMin in mm).
inline constexpr const char* kHandStepsTag = "STEPS";
inline constexpr const char* kStepRangeTag = "HSRANGE";
// Tags of the lines of the page "地基土层", after the other lines, each written
// only where needed: the water table depth (m), the allowable settlement (mm),
// the quasi-permanent ratio (where not 0.85), and one line per layer from the
// base down (thickness m, γ kN/m³, Es MPa, fak kPa, ηd, then the name to the end
// of the line).
inline constexpr const char* kSoilWaterTag = "SOILWATER";
inline constexpr const char* kSoilLimitTag = "SOILLIMIT";
inline constexpr const char* kSoilRatioTag = "SOILRATIO";
inline constexpr const char* kSoilLayerTag = "SOILLAYER";
// Tags of the load-case lines of an edition that forms the combinations (D, L,
// Wx, Wy, Ex, Ey in the order of kLoadCaseSymbols): the tag, then F Mx My Qx Qy
// (kN, kN·m, standard values); one line per case given, none for a case not given.
inline constexpr std::array<const char*, kLoadCaseCount> kLoadCaseTags = {
    "CASE-D", "CASE-L", "CASE-WX", "CASE-WY", "CASE-EX", "CASE-EY"};
// Step sizes in m to whole millimetres.
inline constexpr int kStepSizeDecimals = 3;
// Larger files are refused unread: a project file is a few hundred bytes.
inline constexpr long long kProjectFileMaxBytes = 64 * 1024;
// Largest magnitude a number may have in a file; beyond it a value is damage,
// and the millimetre conversions of the form could overflow.
inline constexpr double kProjectValueLimit = 1e9;

// A real number as the file holds it.
struct FileReal {
    double value = 0;
    // Fewest decimals that show the written number exactly ("2000.250" needs 2,
    // "1.5E2" needs 0). The form shows no fewer than its usual format.
    int decimals = 0;
};

struct FileLoadSet {
    FileReal F; // absolute value
    FileReal Mx;
    FileReal My;
    FileReal Qx;
    FileReal Qy;
};

struct FileSoilLayer {
    std::string name; // UTF-8
    FileReal thickness;
    FileReal gamma; // layer 1: page 1's, not read back
    FileReal Es;
    FileReal fak;  // layer 1: page 1's, not read back
    FileReal etad; // layer 1: page 1's, not read back
};

// The page "地基土层" as the file holds it; all empty in a file without its lines.
struct FileSoil {
    std::optional<FileReal> waterDepth;
    std::optional<FileReal> allowableSettlement;
    std::optional<FileReal> quasiPermanentRatio; // none: 0.85
    std::vector<FileSoilLayer> layers;
};

struct ProjectData {
    std::string BaseName; // UTF-8, the whole second line
    // List positions at the start of lines 3, 4 and 5: concrete grade 0 … 11
    // (GB 50007-2011: 0 … 9), reinforcement type 0 … 6 (0 … 4), soil 0 … 11.
    // The lines' values after them are fields.
    int concretePosition = 0;
    int steelPosition = 0;
    int soilPosition = 0;
    std::array<FileLoadSet, 6> loads{}; // entries from the load count on are unused
    bool autoSize = true;               // sizing-mode line exactly "TRUE"
    // After the last line, only for GB 50007-2011: its tag, a blank, the load
    // factor. Without that line the file is a GBJ 7-89 project. The three list
    // positions refer to the lists of the edition.
    CodeEdition code = CodeEdition::Gbj7_89;
    // The STEPS line: hand-entered sizes of steps 1 … BaseStep (Bx, By, H in m).
    // Written for a hand-sized footing whose step table holds sizes.
    bool hasHandSteps = false;
    std::array<std::array<FileReal, 3>, 6> handSteps{};
    // The HSRANGE line holds HsMaxBox and HsMinBox; without it they are the
    // caller's (the form's defaults, or the batch tool's options).
    bool hasStepRange = false;
    FileSoil soil; // the SOIL… lines
    // The CASE-… lines: the load cases given (an edition that forms combinations).
    std::array<std::optional<FileLoadSet>, kLoadCaseCount> cases{};
    // The plain fields the file keeps, by their row in the form's field table,
    // as the record holds them (lengths in m; whole numbers as whole values).
    // fc, ft and fy only count for the free-entry grade and type, the load factor
    // only for GB 50007-2011.
    std::array<FileReal, kFormFields.size()> fields{};
    // Which tagged lines (FileLine::Tagged) the file holds; a field without its
    // line keeps the record's start value.
    std::array<bool, kFormFields.size()> tagged{};

    FileReal& operator[](std::string FormTexts::*text) { return fields[FieldIndex(text)]; }
    const FileReal& operator[](std::string FormTexts::*text) const {
        return fields[FieldIndex(text)];
    }
    // The load count as far as it is one: 0 … 6 (0 where it is not a count).
    int LoadNum() const {
        const std::optional<int> n = ToInt((*this)[&FormTexts::LoadNumEdit].value);
        return n && *n >= 0 && *n <= 6 ? *n : 0;
    }
};

// Whether the file holds a field: the strengths only after the free-entry list
// position, the load factor only in a GB 50007-2011 project.
inline bool FieldInFile(const FormField& field, const ProjectData& p) {
    if (field.line == FileLine::None || !FieldApplies(field, p.code))
        return false;
    if (field.line == FileLine::StepRange && !p.hasStepRange)
        return false;
    const MaterialTables& tables = MaterialTablesOf(p.code);
    switch (field.freeEntry) {
    case FreeEntry::None:
        return true;
    case FreeEntry::Concrete:
        return p.concretePosition == tables.freeConcretePosition();
    case FreeEntry::Steel:
        return p.steelPosition == tables.freeSteelPosition();
    }
    return true;
}
