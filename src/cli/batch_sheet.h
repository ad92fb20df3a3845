// The calculation sheet of one designed file, written by the same DrawSheet as
// the preview, for the batch tool.
#pragma once

#include "project_design.h"

#include "sheet/draw_sheet.h"
#include "sheet/sheet_output.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

// The file extension of a sheet format, without the dot.
QString SheetExtension(SheetFormat format);

// DIR/<name without directory and extension>.<pdf|svg|png|dxf>
QString BatchSheetPath(const QString& dir, const QString& inputFile, SheetFormat format);

// DIR/<name>.<pdf|svg|png|dxf> for a row of a load table.
QString RowSheetPath(const QString& dir, const std::string& name, SheetFormat format);

// Why the rows' sheets cannot all be written (names not unique, or not usable as
// file names); empty when they can. `names` with their lines in the table.
QString RowSheetNameProblem(const std::vector<std::pair<std::string, int>>& names);

// Draws the sheet of a successful design at 1:scaleDenom, unpanned, with the date
// line of now (or of SOURCE_DATE_EPOCH), and writes it atomically. Throws
// DesignError when it cannot be drawn or written.
void WriteBatchSheet(const QString& path, SheetFormat format, int scaleDenom,
                     const ProjectDesign& design);

// Draws the footing's page of the book without keeping it, before its JSON line
// calls it designed: a page that cannot be drawn makes the footing an error
// instead of stopping the whole book. Throws DesignError with the reason;
// returns the pages the sheet takes.
std::vector<SheetPage> CheckBookPage(int scaleDenom, const ProjectDesign& design);
