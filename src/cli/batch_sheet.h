// The calculation sheet of one designed file, written by the same DrawSheet as
// the preview, for the batch tool.
#pragma once

#include "project_design.h"

#include "sheet/sheet_output.h"

#include <QString>

// The file extension of a sheet format, without the dot.
QString SheetExtension(SheetFormat format);

// DIR/<name without directory and extension>.<pdf|svg|png|dxf>
QString BatchSheetPath(const QString& dir, const QString& inputFile, SheetFormat format);

// Draws the sheet of a successful design at 1:scaleDenom, unpanned, with the date
// line of now (or of SOURCE_DATE_EPOCH), and writes it atomically. Throws
// DesignError when it cannot be drawn or written.
void WriteBatchSheet(const QString& path, SheetFormat format, int scaleDenom,
                     const ProjectDesign& design);
