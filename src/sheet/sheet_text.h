// The text block of the calculation sheet: the input summary, the load sets and
// the results with their checks, one line of text per call.
#pragma once

#include "sheet_canvas.h"
#include "sheet_state.h"

#include "calc/footing_design.h"

#include <string>
#include <vector>

// What the sheet shows that is not in the design record.
struct SheetInputs {
    std::string soilText;     // the text the soil-class list shows
    std::string dateTimeText; // line 2; see SheetDateTimeText
};

// rounded(1.5 · TextSize): the line pitch in device pixels.
int LinePitch(const SheetState& s);

// Background, fonts and pens at the start of the sheet; returns the canvas's
// brush colour found at entry, which the sheet restores at its end.
Rgb PrepareSheetCanvas(SheetState& s, SheetCanvas& c);

// "砼C20" for the grades of the table, "砼其它" for the free-entry grade.
std::string ConcreteText(int concreteGrade);

// The printable width of an A4 page, 190 mm or 1346 sheet units less the lines'
// x of 10, in columns of a half-width character (12.5 sheet units).
inline constexpr int kSheetLineColumns = 106;

// A sentence whose clauses end in ", " or "; " (all but the last), as lines no
// wider than the printable width of an A4 page: a line ends after the clause where
// the next one would not fit. The blank of the separator at a break is dropped.
std::vector<std::string> SentenceLines(const std::vector<std::string>& clauses);

// One line of the text block: X in sheet units, the text with its "^" marks.
struct SheetTextLine {
    int x = 10;
    std::string text;
    bool ruleAbove = false; // the first line of the results, under the rule
};

// The lines of the text block: title, date, the input sentences, the load table
// and the two results sentences. A sentence wider than the printable width of an
// A4 page goes on over more lines, each break after one of its ", " or "; ".
std::vector<SheetTextLine> TextBlockLines(const FootingDesign& design, const SheetInputs& in);

// The lines of TextBlockLines and the rule above the results; sets PivotY to the
// top of the first results line. Returns the number of the next line.
int DrawTextBlock(SheetState& s, SheetCanvas& c, const FootingDesign& design,
                  const SheetInputs& in);
