// The form's plain fields, described once: the control and its default, the
// label messages name it by, the check the capture makes, where the value goes in
// the design record and where a project file keeps it. The capture, the window's
// form bridge and the project reader and writer iterate over this table, so a
// new field is one more row. The lists, the grids, the name and the sizing mode
// behave each in its own way and stay outside it.
#pragma once

#include "base_rec.h"
#include "form_texts.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

enum class FieldControl {
    LineEdit,
    EditableList, // a combo box whose text is read, typed or chosen
    SpinBox,
    CheckBox,   // "1" checked, "0" not
    ChoiceList, // a combo box of fixed entries; the text is the chosen position, "0" …
};

// A field of the sloped footing's input (FootingInput::Shape and ::Slope), held
// on the form as a whole number: the shape's position, or millimetres.
enum class SlopedField { None, Shape, EdgeHeight, Ledge };

enum class FieldCheck {
    Any,
    Positive,    // > 0
    NotNegative, // ≥ 0
    AtLeastOne,  // ≥ 1
    Range,       // FormField::range
    Count,       // a whole number 1 … 6
    ColumnGrade, // "同基础" (0) or a grade of the edition's concrete list, "C30"
};

struct FieldRange {
    double lo;
    double hi;
    const char* rule; // as the message says it
};

// Which list a free-entry strength belongs to: read only where that list's
// choice has no table strength.
enum class FreeEntry { None, Concrete, Steel };

// Which editions read a field (model/code_editions.h says what each edition has).
enum class FieldEditions {
    All,
    StandardLoads, // where the loads are the standard combination (the load factor)
    FootingRules,  // where the column grade and the blinding count (GB 50007-2011 8.2)
    LoadCases,     // where the program forms the combinations from load cases
};

// The project-file lines that hold plain fields, in the order of the file.
enum class FileLine {
    None,      // not kept in the file
    Concrete,  // after the concrete-grade position
    Steel,     // after the reinforcement-type position
    Soil,      // after the soil position
    Count,     // load count line
    Sizes,     // aspect ratio, steps, column
    Moduli,    // after the sizing-mode line
    Bars,      // the last line of a GBJ 7-89 file
    Edition,   // after the edition tag, GB 50007-2011 only
    StepRange, // after its tag, only where a step height differs from its default
    Tagged,    // a line of its own after the last line, "<fileTag> <value>",
               // written only where the value is not the record's start value
};

// Decimals a file holds (moduli in metres need three to keep whole millimetres).
inline constexpr int kFileDecimals = 2;
inline constexpr int kModulusDecimals = 3;
// Shown after Open as millimetres rounded to whole ones.
inline constexpr int kRoundedWholeMm = -1;

struct FormField {
    const char* name; // the control's objectName
    std::string FormTexts::*text;
    FieldControl control = FieldControl::LineEdit;
    const char* defaultText = "";
    const char* label = "";        // as messages name the field
    const char* gbLabel = nullptr; // where the edition names fields as GB 50007-2011, if different
    const char* unit = "";         // of the value on the form
    FieldCheck check = FieldCheck::Any;
    FieldRange range{};                   // for FieldCheck::Range
    double FootingInput::*real = nullptr; // the entered value it sets, or
    std::int32_t FootingInput::*whole = nullptr;
    double CombinationFactors::*factor = nullptr; // a factor of the record's Cases
    bool loadSetCount = false;                    // a whole number: the count of the record's Loads
    double toRecord = 1;                          // record value = form value × this (mm to m)
    FileLine line = FileLine::None;
    int fileDecimals = kFileDecimals; // on a file's line
    int openDecimals = 1;             // shown after Open, at least; or kRoundedWholeMm
    FreeEntry freeEntry = FreeEntry::None;
    FieldEditions editions = FieldEditions::All; // the editions that read and keep it
    const char* fileTag = nullptr;               // FileLine::Tagged: the line's first word
    SlopedField sloped = SlopedField::None;      // a whole number of the sloped input
    bool steppedOnly = false;                    // a step setting: not read for a sloped footing
};

// The text of the column-grade list for the footing's own grade.
inline constexpr const char* kColumnGradeOfFooting = "同基础";

extern const std::array<FormField, 48> kFormFields;

// The row of a FormTexts member; throws std::logic_error for a member no row has.
const FormField& FieldOf(std::string FormTexts::*text);
std::size_t FieldIndex(std::string FormTexts::*text);

// Whole-number fields (a record member or the count of load sets), their value in
// a record and setting it (the load sets are cut or extended to the count).
bool WholeField(const FormField& field);
std::int32_t WholeOf(const FormField& field, const TBaseRec& rec);
void SetWhole(const FormField& field, TBaseRec& rec, std::int32_t value);

// Whether a tagged field's line is written: its value is not the start value;
// the sloped top's edge height and ledge exactly where the footing is sloped.
bool FieldKeptInFile(const FormField& field, const TBaseRec& rec);

// Real-number fields (a record member or a combination factor): the value in a
// record and setting it.
double RealOf(const FormField& field, const TBaseRec& rec);
void SetReal(const FormField& field, TBaseRec& rec, double value);

// The label an edition's form shows.
const char* FieldLabel(const FormField& field, CodeEdition edition);

// Whether an edition reads the field at all.
bool FieldApplies(const FormField& field, CodeEdition edition);

// Columns of the two grids: load sets (F, Mx, My, Qx, Qy) and hand-entered steps
// (Bx, By, H), as messages name them.
extern const std::array<const char*, 5> kLoadGridColumns;
// Columns of the load-case grid (F, Mx, My, Qx, Qy) as messages name them.
extern const std::array<const char*, 5> kCaseGridColumns;
extern const std::array<const char*, 3> kStepGridColumns;
