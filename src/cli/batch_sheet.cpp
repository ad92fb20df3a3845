#include "batch_sheet.h"

#include "io/save_file.h"
#include "model/design_error.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_date.h"
#include "sheet/sheet_state.h"
#include "sheet/sheet_text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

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

QString RowSheetPath(const QString& dir, const std::string& name, SheetFormat format) {
    return QDir(dir).filePath(QString::fromStdString(name) + '.' + SheetExtension(format));
}

QString RowSheetNameProblem(const std::vector<std::pair<std::string, int>>& names) {
    QHash<QString, int> seen;
    for (const auto& [name, line] : names) {
        const QString n = QString::fromStdString(name);
        if (n == QLatin1String(".") || n == QLatin1String(".."))
            return QStringLiteral("第%1行的基础名称“%2”不能用作计算书的文件名"
                                  "（“.”和“..”是目录的名字）。")
                .arg(line)
                .arg(n);
        if (n.contains(u'/'))
            return QStringLiteral("第%1行的基础名称“%2”不能用作计算书的文件名（不能含“/”）。")
                .arg(line)
                .arg(n);
        if (const auto it = seen.constFind(n); it != seen.constEnd())
            return QStringLiteral("第%1行和第%2行的基础名称都是“%3”，--sheet 的计算书会互相覆盖；"
                                  "名称须各不相同。")
                .arg(*it)
                .arg(line)
                .arg(n);
        seen.insert(n, line);
    }
    return {};
}

void WriteBatchSheet(const QString& path, SheetFormat format, int scaleDenom,
                     const ProjectDesign& design) {
    SheetState state;
    state.ScaleDenom = scaleDenom;
    const SheetInputs in{SoilText(design.form), SheetDateTimeText()};
    // A link in the sheet folder is not followed: it could send the sheet anywhere.
    // The folder is synced once, after the last sheet (RunBatch).
    SaveOutputFile(path, SheetBytes(format, state, design.design, in), SheetWriteFailure(format),
                   OutputLinks::Refuse, FolderSync::ByCaller);
}

std::vector<SheetPage> CheckBookPage(int scaleDenom, const ProjectDesign& design) {
    try {
        return CheckBookSheet(
            BookSheet{design.design, SheetInputs{SoilText(design.form), SheetDateTimeText()}, {}},
            BookSettings{scaleDenom, 1});
    } catch (const DesignError& e) {
        throw DesignError(std::string("合订计算书中本基础的一页无法绘制：") + e.what());
    }
}
