// The plan and the section of the footing with the sheet's text block and step
// table as a DXF drawing for CAD programs: R2000, one unit a millimetre, texts
// in the Chinese code page (GBK), written with dxflib.
#pragma once

#include "sheet_state.h"
#include "sheet_text.h"

#include "calc/footing_design.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// The file's bytes. The footing is drawn in real size; the drawing scale
// 1:ScaleDenom of `s` sets the text heights (3.5 mm on paper for the text block,
// 2.5 mm for dimensions and bar labels) and the gaps around the views, which are
// the sheet's. Header dates come from SOURCE_DATE_EPOCH when it is set, so the
// same input gives the same bytes. Throws DesignError.
QByteArray FootingDxfBytes(const SheetState& s, const FootingDesign& design, const SheetInputs& in);

// UTF-8 text as a TEXT entity holds it in the ANSI_936 code page: GBK bytes, a
// character outside GBK (or one whose bytes hold "\" or "^") as \U+XXXX,
// control characters and "^" in caret notation ("^J", "^ "), "\" as \U+005C, and
// every "%" of a run of two or more as "%%%", so that no text of the user turns
// into a control code or breaks a line of the file. At most 1000 bytes, whole
// characters: longer lines break readers built on dxflib.
std::string DxfText(std::string_view utf8);
