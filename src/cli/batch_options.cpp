#include "batch_options.h"

#include "argument_names.h"
#include "batch_sheet.h"

#include "io/output_places.h"
#include "model/number_text.h"

#include <QCommandLineParser>
#include <QHash>

#include <initializer_list>
#include <utility>

namespace {

constexpr int kMaxScaleDenom = 1000000;
constexpr int kMaxJobs = 1024;

ParsedCommandLine usageError(const QString& error) {
    ParsedCommandLine r;
    r.action = ParsedCommandLine::Action::UsageError;
    r.error = error;
    return r;
}

// A whole number in [low, high], or nothing.
std::optional<int> wholeIn(const QString& text, int low, int high) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// The texts go into the form's boxes, so they must read as the boxes read them.
bool isFormNumber(const QString& text) {
    double v = 0;
    return ParseReal(text.toStdString(), v);
}

} // namespace

QString OutputOverInput(const BatchOptions& o, const QStringList& sheetPaths) {
    QHash<QByteArray, QString> inputs;
    for (const QString& file : o.files)
        inputs.insert(PlaceKey(NativeName(file)), ShownName(file));
    for (const QString* file : {&o.templatePath, &o.loadsPath})
        if (!file->isEmpty())
            inputs.insert(PlaceKey(NativeName(*file)), ShownName(*file));
    // The files written once for the whole run, then the sheets.
    QHash<QByteArray, QString> outputs;
    for (const auto& [option, path] :
         {std::pair{"--json", &o.jsonPath}, std::pair{"--schedule", &o.schedulePath},
          std::pair{"--book", &o.bookPath}}) {
        if (path->isEmpty() || *path == QLatin1String("-"))
            continue;
        const QByteArray key = PlaceKey(NativeName(*path));
        if (const auto it = inputs.constFind(key); it != inputs.constEnd())
            return QStringLiteral("%1 的文件“%2”就是输入文件“%3”，会被覆盖。")
                .arg(QLatin1String(option), *path, *it);
        if (const auto it = outputs.constFind(key); it != outputs.constEnd())
            return QStringLiteral("%1 和 %2 都写到“%3”。").arg(*it, QLatin1String(option), *path);
        outputs.insert(key, QLatin1String(option));
    }
    for (const QString& sheet : sheetPaths) {
        const QByteArray key = PlaceKey(NativeName(sheet));
        if (const auto it = outputs.constFind(key); it != outputs.constEnd())
            return QStringLiteral("%1 的文件就是计算书“%2”。").arg(*it, sheet);
        if (const auto it = inputs.constFind(key); it != inputs.constEnd())
            return QStringLiteral("计算书“%1”就是输入文件“%2”，会被覆盖。").arg(sheet, *it);
    }
    return {};
}

QString BatchUsageText() {
    return QStringLiteral(
        "用法: varimo-batch [--json FILE|-] [--sheet DIR] [--format pdf|svg|png|dxf] [--scale N]\n"
        "        [--schedule FILE.csv] [--book FILE.pdf] [--hs-max MM] [--hs-min MM] [--jobs N]\n"
        "        [--strict] [--quiet] FILE.FDN... | --loads TABLE.csv --template J.FDN\n"
        "详见 varimo-batch --help\n");
}

QString BatchHelpText() {
    return QStringLiteral(
        "用法: varimo-batch [选项] FILE.FDN...\n"
        "      varimo-batch [选项] --loads TABLE.csv --template J.FDN\n"
        "\n"
        "批量设计独立基础：每个项目文件按主窗口“打开”后“计算”的方式设计（总是自动确定尺寸），\n"
        "结果写成JSON Lines（每个文件一行，按输入顺序），并可输出计算书、基础表和合订的计算书。\n"
        "\n"
        "荷载表（--loads，CSV，UTF-8或GBK，逗号分隔，首行为列名）每行一个基础：name（名称）,\n"
        "Bc, Hc（柱尺寸，m，空则取模板的）, F1, Mx1, My1, Qx1, Qy1, F2 … Qy6（kN, kN·m；\n"
        "F为空的一组结束荷载）。其余输入全部取自模板项目文件（--template）。\n"
        "\n"
        "选项:\n"
        "  --json FILE|-    把结果写入FILE（\"-\"为标准输出）。既无--json又无--sheet、\n"
        "                   --schedule、--book时写到标准输出。\n"
        "                   FILE为新名字或普通文件时，全部写完后整体替换（符号链接保留，\n"
        "                   替换其所指文件）；为已有的终端、设备或命名管道（如/dev/stdout、\n"
        "                   /dev/null）时直接写入，不替换。FILE不能是输入文件或本次的计算书。\n"
        "  --sheet DIR      为每个文件输出计算书 DIR/<文件名>.<格式>；荷载表的行为\n"
        "                   DIR/<name>.<格式>（名称不得重复）。\n"
        "  --schedule FILE  基础表（CSV，UTF-8带BOM）：设计相同的基础为一类（J-1, J-2, …），\n"
        "                   每类一行。\n"
        "  --book FILE      合订计算书（一个PDF）：基础表，然后每个基础的计算书各占一页。\n"
        "  --format FMT     计算书格式：pdf（默认）、svg或png；dxf为平面图和剖面图（1单位=1mm）\n"
        "                   及计算书文字，供CAD程序使用。\n"
        "  --scale N        图形比例 1:N（默认100），用于--sheet和--book。\n"
        "  --hs-max MM      放阶最大高度，mm（默认500；项目文件有HSRANGE行时以文件为准）。\n"
        "  --hs-min MM      放阶最小高度，mm（默认300；同上）。\n"
        "  --jobs N         并行设计的文件数（默认为处理器核数）。\n"
        "  --strict         有验算未满足（warnings不为空）的文件也算失败（退出状态1）。\n"
        "  --quiet          不显示进度行。\n"
        "  -h, --help       显示本说明。\n"
        "  --version        显示版本。\n"
        "\n"
        "JSON的键: file（不含目录和扩展名的文件名；荷载表的行为name和line，即名称和行号）, ok,\n"
        "error（仅ok为false时）, type（基础类型，如J-1）,\n"
        "warnings（未满足的验算，如p>f、pmax>1.2f、冲切比小于1，及GB 50007-2011未满足的\n"
        "构造要求，每项一句；全部满足时为空）,\n"
        "code（GBJ7-89或GB50007-2011）, LoadFactor（荷载分项系数，GBJ 7-89为1）,\n"
        "f, A, G, p, pmax, pmin, ft, fy, Mx, My, Asx, Asy, BaseStep,\n"
        "Bx, By（BaseStep+1个数，m，末项为柱）,\n"
        "H（BaseStep个数，m）, BarsX, BarsY, passes（试算轮数）, "
        "steps（分阶验算表，尺寸为整mm）,\n"
        "checks（各项验算，依次为id、clause、title、demand、capacity、unit、ratio、ok）。\n"
        "\n"
        "计算书的日期行在设置了SOURCE_DATE_EPOCH时取该时刻（UTC），相同输入得到相同文件。\n"
        "\n"
        "未满足的验算也带文件名写到标准错误。\n"
        "\n"
        "退出状态: 0 全部设计完成；1 有文件无法读取、设计或写出，或用了--strict而有验算未满足\n"
        "（其余文件照常处理，错误信息带文件名写到标准错误）；2 命令行有误或输出位置无法使用\n"
        "（未设计任何文件）。\n");
}

ParsedCommandLine ParseBatchCommandLine(const QStringList& arguments, int defaultJobs) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption json(QStringLiteral("json"), {}, QStringLiteral("FILE"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), {}, QStringLiteral("DIR"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FMT"));
    const QCommandLineOption scale(QStringLiteral("scale"), {}, QStringLiteral("N"));
    const QCommandLineOption hsMax(QStringLiteral("hs-max"), {}, QStringLiteral("MM"));
    const QCommandLineOption hsMin(QStringLiteral("hs-min"), {}, QStringLiteral("MM"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), {}, QStringLiteral("N"));
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    const QCommandLineOption strict(QStringLiteral("strict"));
    const QCommandLineOption loads(QStringLiteral("loads"), {}, QStringLiteral("TABLE"));
    const QCommandLineOption templ(QStringLiteral("template"), {}, QStringLiteral("FILE"));
    const QCommandLineOption schedule(QStringLiteral("schedule"), {}, QStringLiteral("FILE"));
    const QCommandLineOption book(QStringLiteral("book"), {}, QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({json, sheet, format, scale, hsMax, hsMin, jobs, quiet, strict, loads, templ,
                       schedule, book, help, version});

    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    ParsedCommandLine r;
    if (parser.isSet(help)) {
        r.action = ParsedCommandLine::Action::Help;
        return r;
    }
    if (parser.isSet(version)) {
        r.action = ParsedCommandLine::Action::Version;
        return r;
    }

    BatchOptions& o = r.options;
    o.files = parser.positionalArguments();
    o.loadsPath = parser.value(loads);
    o.templatePath = parser.value(templ);
    if (parser.isSet(loads) != parser.isSet(templ))
        return usageError(QStringLiteral("--loads 和 --template 须同时给出。"));
    if (parser.isSet(loads)) {
        if (o.loadsPath.isEmpty() || o.templatePath.isEmpty())
            return usageError(
                QStringLiteral("--loads 需要一个荷载表，--template 需要一个项目文件。"));
        if (!o.files.isEmpty())
            return usageError(QStringLiteral("有 --loads 时不再给出项目文件（“%1”）。")
                                  .arg(ShownName(o.files.front())));
    } else if (o.files.isEmpty()) {
        return usageError(QStringLiteral("没有给出项目文件。"));
    }

    o.sheetDir = parser.value(sheet);
    if (parser.isSet(sheet) && o.sheetDir.isEmpty())
        return usageError(QStringLiteral("--sheet 需要一个目录。"));
    o.jsonPath = parser.value(json);
    if (parser.isSet(json) && o.jsonPath.isEmpty())
        return usageError(QStringLiteral("--json 需要一个文件名或“-”。"));
    for (const auto& [option, target] :
         {std::pair{&schedule, &o.schedulePath}, std::pair{&book, &o.bookPath}}) {
        *target = parser.value(*option);
        if (parser.isSet(*option) && target->isEmpty())
            return usageError(
                QStringLiteral("--%1 需要一个文件名。").arg(option->names().constFirst()));
    }
    // Outputs and the load table are named by Qt's file classes, which take UTF-8
    // names only.
    for (const auto& [option, path] :
         {std::pair{"--sheet", &o.sheetDir}, std::pair{"--json", &o.jsonPath},
          std::pair{"--schedule", &o.schedulePath}, std::pair{"--book", &o.bookPath},
          std::pair{"--loads", &o.loadsPath}})
        if (HoldsRawBytes(*path))
            return usageError(QStringLiteral("%1 的路径“%2”不是UTF-8编码，请换一个名字。")
                                  .arg(QLatin1String(option), ShownName(*path)));
    if (!parser.isSet(json) && !parser.isSet(sheet) && !parser.isSet(schedule) &&
        !parser.isSet(book))
        o.jsonPath = QStringLiteral("-");

    if (parser.isSet(format) && !parser.isSet(sheet))
        return usageError(QStringLiteral("--format 只用于 --sheet。"));
    if (parser.isSet(scale) && !parser.isSet(sheet) && !parser.isSet(book))
        return usageError(QStringLiteral("--scale 只用于 --sheet 和 --book。"));
    if (parser.isSet(format)) {
        const QString f = parser.value(format).toLower();
        if (f == QLatin1String("pdf"))
            o.sheetFormat = SheetFormat::Pdf;
        else if (f == QLatin1String("svg"))
            o.sheetFormat = SheetFormat::Svg;
        else if (f == QLatin1String("png"))
            o.sheetFormat = SheetFormat::Png;
        else if (f == QLatin1String("dxf"))
            o.sheetFormat = SheetFormat::Dxf;
        else
            return usageError(QStringLiteral("--format 应为 pdf、svg、png 或 dxf，现为“%1”。")
                                  .arg(parser.value(format)));
    }
    if (parser.isSet(scale)) {
        const std::optional<int> n = wholeIn(parser.value(scale), 1, kMaxScaleDenom);
        if (!n)
            return usageError(QStringLiteral("--scale 应为1到%1的整数，现为“%2”。")
                                  .arg(kMaxScaleDenom)
                                  .arg(parser.value(scale)));
        o.scaleDenom = *n;
    }
    for (const auto& [option, target] :
         {std::pair{&hsMax, &o.heights.hsMax}, std::pair{&hsMin, &o.heights.hsMin}}) {
        if (!parser.isSet(*option))
            continue;
        const QString text = parser.value(*option);
        if (!isFormNumber(text))
            return usageError(QStringLiteral("--%1 应为数字（mm），现为“%2”。")
                                  .arg(option->names().constFirst(), text));
        *target = text.toStdString();
    }
    o.jobs = defaultJobs > 0 ? defaultJobs : 1;
    if (parser.isSet(jobs)) {
        const std::optional<int> n = wholeIn(parser.value(jobs), 1, kMaxJobs);
        if (!n)
            return usageError(QStringLiteral("--jobs 应为1到%1的整数，现为“%2”。")
                                  .arg(kMaxJobs)
                                  .arg(parser.value(jobs)));
        o.jobs = *n;
    }
    o.quiet = parser.isSet(quiet);
    o.strict = parser.isSet(strict);

    // Two inputs of the same name would write one sheet over the other.
    QStringList sheetPaths;
    if (!o.sheetDir.isEmpty()) {
        QHash<QString, QString> seen;
        for (const QString& file : o.files) {
            const QString shown = ShownName(file);
            const QString sheetPath = BatchSheetPath(o.sheetDir, shown, o.sheetFormat);
            if (const auto it = seen.constFind(sheetPath); it != seen.constEnd())
                return usageError(
                    QStringLiteral("“%1”和“%2”的计算书都会写到“%3”。").arg(*it, shown, sheetPath));
            seen.insert(sheetPath, shown);
            sheetPaths << sheetPath;
        }
    }
    if (const QString clash = OutputOverInput(o, sheetPaths); !clash.isEmpty())
        return usageError(clash);
    r.action = ParsedCommandLine::Action::Run;
    return r;
}
