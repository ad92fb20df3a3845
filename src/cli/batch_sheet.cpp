#include "batch_sheet.h"

#include "sheet/sheet_date.h"
#include "sheet/sheet_state.h"
#include "sheet/sheet_text.h"

#include <QDir>
#include <QFileInfo>

QString SheetExtension(SheetFormat format) {
    switch (format) {
    case SheetFormat::Png:
        return QStringLiteral("png");
    case SheetFormat::Svg:
        return QStringLiteral("svg");
    case SheetFormat::Dxf:
        return QStringLiteral("dxf");
    case SheetFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QString BatchSheetPath(const QString& dir, const QString& inputFile, SheetFormat format) {
    return QDir(dir).filePath(QFileInfo(inputFile).completeBaseName() + '.' +
                              SheetExtension(format));
}

void WriteBatchSheet(const QString& path, SheetFormat format, int scaleDenom,
                     const ProjectDesign& design) {
    SheetState state;
    state.ScaleDenom = scaleDenom;
    const SheetInputs in{SoilText(design.form), SheetDateTimeText(), design.form.freeStrengths()};
    // Drawing recomputes the step table into the working fields: leave the design as it is.
    TBaseRec rec = design.rec;
    SaveSheet(path, format, state, rec, in);
}
