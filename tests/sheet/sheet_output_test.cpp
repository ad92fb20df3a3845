// The sheet through Qt: fonts that show Chinese, the PNG, PDF and SVG outputs,
// the date line.
#include "sheet_fixtures.h"

#include "io/save_file.h"

#include "model/code_editions.h"
#include "sheet/check_table_text.h"
#include "sheet/draw_sheet.h"
#include "sheet/footing_drawing.h"
#include "sheet/qpainter_canvas.h"
#include "sheet/sheet_date.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_recording.h"
#include "sheet/step_table_text.h"

#include "model/design_error.h"
#include "model/materials.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace {

QString outputDir() {
    const QString dir = QStringLiteral(SHEET_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

TEST(SheetFonts, EveryCharacterOfTheSheetHasAGlyph) {
    // Every character the text block and the drawings can write, in the font
    // that writes it: none may fall back to an empty box.
    const QString song = QString::fromUtf8(
        "砼其它钢筋距底边距离基下土类地承载力标准值宽度修正系数埋深以的重上柱尺寸最小高长放大"
        "荷编号设计面积向选置厚台及其部容阶冲切ⅠⅡ新Ⅲ级成盘供应冷轧扭淤泥和质人工填粘性粉红含"
        "水比均小于砂细包括很湿与饱时稍密状态中粗砾碎石或≤≥<>*:;,.()^X0123456789kNmPa/fp");
    const QFont songTi = MakeSheetFont({"宋体", -15, 0});
    const QFontMetricsF m(songTi);
    for (const QChar ch : song)
        EXPECT_TRUE(m.inFont(ch)) << QString(ch).toStdString() << " in "
                                  << QFontInfo(songTi).family().toStdString();
    const QFont narrow = MakeSheetFont({"Arial Narrow", -12, 900});
    const QFontMetricsF n(narrow);
    for (const QChar ch : QStringLiteral("0123456789@-"))
        EXPECT_TRUE(n.inFont(ch));
}

TEST(SheetFonts, HeightsMapToPixelSizes) {
    EXPECT_EQ(MakeSheetFont({"宋体", -15, 0}).pixelSize(), 15);
    EXPECT_EQ(MakeSheetFont({"宋体", 9, 0}).pixelSize(), 9);         // 宋体: cell = em
    EXPECT_EQ(MakeSheetFont({"Arial Narrow", 9, 0}).pixelSize(), 8); // 9 · 2048/2288
    // Resolved for SVG: one family, the one found here.
    const QFont resolved = MakeSheetFont({"宋体", -15, 0}, true);
    EXPECT_EQ(resolved.families().size(), 1);
    EXPECT_EQ(resolved.families().front(), QFontInfo(resolved).family());
}

// The load table and the step table are aligned with blanks: they line up only
// in a face whose Latin characters and blank are all half as wide as a Chinese
// character, as in 宋体. The faces that stand in for it must be such faces.
struct TableCase {
    const char* name;
    double sheetScale; // the preview's 10/17 and a 600 dpi printer
};

class SheetTables : public testing::TestWithParam<TableCase> {};

// One drawn character of a text line and where its advance begins and ends.
struct Glyph {
    QChar ch;
    double left = 0, right = 0;
};

// The text lines of the sheet of `rec`, drawn with the fonts found on this
// machine, as characters with their device positions, keyed by device y.
std::map<int, std::vector<Glyph>> DrawnLines(TBaseRec rec, double sheetScale) {
    RecordingCanvas rc(2000, 2000, [](const FontSpec& font, std::string_view text) {
        const QFontMetricsF m(MakeSheetFont(font));
        return static_cast<int>(std::lround(m.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))));
    });
    SheetState s;
    s.SheetScale = sheetScale;
    DrawSheet(s, rc, Finished(rec), PlainInputs());
    std::map<int, std::vector<Glyph>> lines;
    for (const CanvasOp& op : rc.Texts()) {
        if (op.align != 0)
            continue; // drawing annotations
        const QFontMetricsF m(MakeSheetFont(op.font));
        const QString text = QString::fromStdString(op.text);
        for (qsizetype i = 0; i < text.size(); ++i)
            lines[op.y1].push_back({text[i], op.x1 + m.horizontalAdvance(text.left(i)),
                                    op.x1 + m.horizontalAdvance(text.left(i + 1))});
    }
    return lines;
}

// Runs of characters between blanks: the labels of a header, the fields of a row.
std::vector<std::pair<double, double>> Words(const std::vector<Glyph>& line) {
    std::vector<std::pair<double, double>> words;
    bool inWord = false;
    for (const Glyph& g : line) {
        if (g.ch == ' ') {
            inWord = false;
        } else if (inWord) {
            words.back().second = g.right;
        } else {
            words.emplace_back(g.left, g.right);
            inWord = true;
        }
    }
    return words;
}

QString Text(const std::vector<Glyph>& line) {
    QString t;
    for (const Glyph& g : line)
        t += g.ch;
    return t;
}

TEST_P(SheetTables, LatinCharactersAreHalfAsWideAsChineseOnes) {
    const int textSize = static_cast<int>(std::lround(25 * GetParam().sheetScale));
    const QFont font = MakeSheetFont({"宋体", -textSize, 0});
    const QFontMetricsF m(font);
    const double chinese = m.horizontalAdvance(QStringLiteral("荷"));
    EXPECT_EQ(chinese, textSize) << QFontInfo(font).family().toStdString();
    const QString ascii = QString::fromUtf8(kStepTableHeader) + " -.0123456789FMQxyk()N";
    for (const QChar ch : ascii) {
        if (ch.unicode() < 0x80) {
            EXPECT_EQ(m.horizontalAdvance(ch), chinese / 2)
                << "'" << QString(ch).toStdString() << "' in "
                << QFontInfo(font).family().toStdString();
        }
    }
}

TEST_P(SheetTables, EveryFieldEndsUnderItsHeader) {
    TBaseRec six = FormDefaultsDesign();
    six.Loads.resize(6);
    for (std::size_t i = 1; i < 6; ++i) {
        six.Loads[i].F = 12345.6 * static_cast<double>(i);
        six.Loads[i].Mx = -9876.5;
        six.Loads[i].My = 54.3;
        six.Loads[i].Qx = -888.8;
        six.Loads[i].Qy = 1.0;
    }
    for (const TBaseRec& rec : {FormDefaultsDesign(), ThreeStepFooting(), six}) {
        const auto lines = DrawnLines(rec, GetParam().sheetScale);
        std::vector<std::pair<double, double>> header;
        int tableRows = 0;
        for (const auto& [y, line] : lines) {
            const QString text = Text(line);
            if (text.startsWith(QStringLiteral("荷载编号")) ||
                text.startsWith(QStringLiteral("基础阶号"))) {
                header = Words(line);
                continue;
            }
            if (header.empty() || !text.startsWith(' '))
                continue;
            if (text.startsWith(QStringLiteral("   ")) && !text.trimmed().isEmpty() &&
                text.trimmed().front().isDigit()) {
                const auto fields = Words(line);
                ASSERT_EQ(fields.size(), header.size()) << text.toStdString();
                for (std::size_t k = 0; k < fields.size(); ++k) {
                    EXPECT_GE(fields[k].second, header[k].first - 0.5)
                        << "field " << k + 1 << " of \"" << text.toStdString() << "\"";
                    EXPECT_LE(fields[k].second, header[k].second + 0.5)
                        << "field " << k + 1 << " of \"" << text.toStdString() << "\"";
                }
                ++tableRows;
            }
        }
        EXPECT_EQ(tableRows, static_cast<int>(rec.Loads.size()) + rec.BaseStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SheetTables,
                         testing::Values(TableCase{"preview", 10.0 / 17.0},
                                         TableCase{"printer600", 600.0 / 180.0}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

// The text block of a PDF page, measured with the fonts found here: with every soil
// name of both editions and numbers as wide as the form lets through, no text runs
// past the printable width of the A4 page, where the PDF would cut it off.
TEST(SheetTextBlock, EveryTextEndsInsideThePrintableWidthOfThePdfPage) {
    const int printable = SheetPdfPageLayout().paintRectPixels(kSheetPdfResolution).width();
    TBaseRec wide = ThreeStepFooting();
    wide.Loads.resize(2);
    wide.Loads[1].F = -12345.6;
    wide.Loads[1].Mx = -12345.6;
    wide.SteelType = 5; // LL550级(成盘供应) under GBJ 7-89, the longest name
    wide.aas = 12.345;
    wide.fk = 12345.6;
    wide.f = 12345.6;
    wide.netab = 0.15;
    wide.gamma = 1234.5;
    wide.gamma0 = 1234.5;
    wide.d = 1234.5;
    wide.Ht = 1234.5;
    wide.gammaG = 1234.5;
    wide.LoadFactor = 2.0;
    wide.Bc = 123.45;
    wide.Hc = 123.45;
    wide.Hmin = 123.45;
    wide.alfab = 12.34;
    wide.alfah = 12.34;
    wide.A = 12345.67;
    wide.BarsX = "25@100";
    wide.BarsY = "25@100";
    wide.p = 12345.6;
    wide.pmax = 23456.7;
    wide.pmin = -12345.6;
    for (const CodeEdition code : {CodeEdition::Gbj7_89, CodeEdition::Gb50007_2011}) {
        for (const SoilRow& soil : MaterialTablesOf(code).soil) {
            TBaseRec rec = wide;
            rec.Code = code;
            // GB 50007-2011 lists the shear of every section, which needs the
            // steps deeper than aas: the widest aas there is that of 99 mm.
            if (code == CodeEdition::Gb50007_2011)
                rec.aas = 0.099;
            SheetInputs in = PlainInputs();
            in.soilText = soil.name;
            SheetState s;
            s.SheetScale = kSheetPdfResolution / 180.0;
            s.DrawingToPrinter = true;
            RecordingCanvas rc(printable, printable, [](const FontSpec& font, std::string_view t) {
                return QFontMetricsF(MakeSheetFont(font))
                    .horizontalAdvance(
                        QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
            });
            PrepareSheetCanvas(s, rc);
            DrawTextBlock(s, rc, TextBlockDesign(rec), in);
            for (const CanvasOp& op : rc.Texts())
                EXPECT_LE(op.x1 + op.width, printable)
                    << CodeTag(code) << " " << soil.name << ": \"" << op.text << "\"";
        }
    }
}

// The "验算" table measured as the text block is: with the widest titles (the
// step faces' shear) and clause (local compression's two codes) beside figures
// of six digits, every line ends inside the printable width.
TEST(SheetTextBlock, TheCheckTableEndsInsideThePrintableWidthOfThePdfPage) {
    const int printable = SheetPdfPageLayout().paintRectPixels(kSheetPdfResolution).width();
    TBaseRec rec = ThreeStepFooting();
    rec.Code = CodeEdition::Gb50007_2011;
    rec.By = {1.2, 1.0, 0.7, 0.4}; // shear in both step faces
    rec.A = 3.0 * 1.2;
    rec.Loads[0].F = 99999.9;
    rec.ColumnGrade = 40;
    const FootingDesign design = Finished(rec);
    ASSERT_TRUE(design.check("shear-x-3") || design.check("shear-y-3"));
    ASSERT_TRUE(design.check("local-compression"));
    SheetState s;
    s.SheetScale = kSheetPdfResolution / 180.0;
    s.DrawingToPrinter = true;
    RecordingCanvas rc(printable, printable, [](const FontSpec& font, std::string_view t) {
        return QFontMetricsF(MakeSheetFont(font))
            .horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    });
    PrepareSheetCanvas(s, rc);
    DrawCheckTable(s, rc, design, 1);
    ASSERT_FALSE(rc.Texts().empty());
    for (const CanvasOp& op : rc.Texts())
        EXPECT_LE(op.x1 + op.width, printable) << "\"" << op.text << "\"";
}

TEST(SheetOutput, PngOfTheFormDefaultsSheet) {
    TBaseRec rec = FormDefaultsDesign();
    SheetState s;
    const QImage image = RenderSheetImage(s, Finished(rec), FormDefaultsInputs());
    ASSERT_EQ(image.size(), QSize(1279, 981));
    const QString path = outputDir() + "/form_defaults_sheet.png";
    ASSERT_TRUE(image.save(path));
    // Silver background, black ink where the text and the drawings are.
    EXPECT_EQ(image.pixelColor(1270, 975), QColor(192, 192, 192));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    EXPECT_GT(dark, 5000);
    // The title line: ink in its band (y 22 … 37), none above it.
    auto inkInRows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 250; x < 500; ++x)
                n += qGray(image.pixel(x, y)) < 64;
        return n;
    };
    EXPECT_GT(inkInRows(22, 40), 50);
    EXPECT_EQ(inkInRows(0, 18), 0);
}

TEST(SheetOutput, PanMovesEverythingButTheBackground) {
    TBaseRec rec = ThreeStepFooting();
    SheetState s;
    const QImage a = RenderSheetImage(s, Finished(rec), PlainInputs());
    s.PanX = 40;
    s.PanY = -25;
    const QImage b = RenderSheetImage(s, Finished(rec), PlainInputs());
    // Row 0 and column 0 hold the background's white outline, which stays put.
    EXPECT_EQ(b.copy(41, 1, 1238, 955), a.copy(1, 26, 1238, 955));
}

int countPages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST(SheetOutput, PdfIsOnePageWithTheJobTitle) {
    TBaseRec rec = FormDefaultsDesign();
    const QByteArray pdf =
        SheetBytes(SheetFormat::Pdf, SheetState{}, Finished(rec), FormDefaultsInputs());
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(countPages(pdf), 1);
    // The title is written as UTF-16 text: "Varimo-XX工程 J-1".
    const QString title = QStringLiteral("Varimo-") + QString::fromStdString(rec.BaseName);
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar ch : title) {
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    EXPECT_TRUE(pdf.contains(utf16.toHex().toUpper()) || pdf.contains(utf16.toHex()) ||
                pdf.contains(utf16))
        << "title not found";
    QFile file(outputDir() + "/form_defaults_sheet.pdf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
}

// A sloped footing's sheet as PNG and PDF, kept in the build tree for looking at:
// the same page as a stepped one, the drawings inked.
TEST(SheetOutput, PngAndPdfOfASlopedSheet) {
    const FootingDesign design = SlopedDesign();
    SheetState s;
    const QImage image = RenderSheetImage(s, design, FormDefaultsInputs());
    ASSERT_EQ(image.size(), QSize(1279, 981));
    ASSERT_TRUE(image.save(outputDir() + "/sloped_sheet.png"));
    const QByteArray pdf = SheetBytes(SheetFormat::Pdf, SheetState{}, design, FormDefaultsInputs());
    EXPECT_EQ(countPages(pdf), 1);
    QFile file(outputDir() + "/sloped_sheet.pdf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(pdf), pdf.size());
}

// A sheet longer than a page: a PDF page for each page of it; the PNG as tall as
// its pages one under the other, and the SVG's view box holding them.
TEST(SheetOutput, ATenLayerSheetOnTwoPagesInEveryFormat) {
    const FootingDesign d = FormDesign(TenLayers(FormTexts{}));
    const SheetInputs in = FormDefaultsInputs();
    EXPECT_EQ(countPages(SheetBytes(SheetFormat::Pdf, SheetState{}, d, in)), 2);
    const QImage png = QImage::fromData(SheetBytes(SheetFormat::Png, SheetState{}, d, in), "PNG");
    const SheetState screen;
    EXPECT_GT(png.height(), SheetPageStride(screen));
    EXPECT_EQ(png.height(), SheetExtent(screen, d, in).bottom() + 1);
    const QString svg = QString::fromUtf8(SheetBytes(SheetFormat::Svg, SheetState{}, d, in));
    const auto box = QRegularExpression("viewBox=\"0 0 (\\d+) (\\d+)\"").match(svg);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(2).toInt(), kSheetPageUnits);
}

TEST(SheetOutput, SameInputSameFileUnderSourceDateEpoch) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    for (const SheetFormat format : {SheetFormat::Pdf, SheetFormat::Svg, SheetFormat::Png}) {
        TBaseRec rec = ThreeStepFooting();
        const SheetInputs in{"其他", SheetDateTimeText()};
        const QByteArray first = SheetBytes(format, SheetState{}, Finished(rec), in);
        const QByteArray second = SheetBytes(format, SheetState{}, Finished(rec), in);
        EXPECT_EQ(first, second) << static_cast<int>(format);
        if (format == SheetFormat::Pdf) {
            EXPECT_TRUE(first.contains("/CreationDate (D:20231114221320"));
        }
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(SheetOutput, SvgNamesOnlyFontsFoundHereAndHoldsTheWholeSheet) {
    TBaseRec rec = FormDefaultsDesign();
    const QString path = outputDir() + "/form_defaults_sheet.svg";
    SaveOutputFile(path,
                   SheetBytes(SheetFormat::Svg, SheetState{}, Finished(rec), FormDefaultsInputs()),
                   SheetWriteFailure(SheetFormat::Svg));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    std::set<QString> families;
    const QRegularExpression family("font-family=\"([^\"]*)\"");
    for (auto it = family.globalMatch(svg); it.hasNext();)
        families.insert(it.next().captured(1));
    ASSERT_FALSE(families.empty());
    for (const QString& f : families) {
        QFont probe;
        probe.setFamilies({f});
        EXPECT_EQ(QFontInfo(probe).family(), f) << f.toStdString();
    }
    // Every text and line inside the view box.
    const auto box = QRegularExpression("viewBox=\"0 0 (\\d+) (\\d+)\"").match(svg);
    ASSERT_TRUE(box.hasMatch());
    const int w = box.captured(1).toInt();
    const int h = box.captured(2).toInt();
    EXPECT_GT(w, 700);
    EXPECT_LT(w, 2000);
    EXPECT_GT(h, 700);
    // Render it the way another viewer would, when rsvg-convert is there.
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert not installed";
    const QString png = outputDir() + "/form_defaults_sheet_rsvg.png";
    EXPECT_EQ(QProcess::execute(rsvg, {"-d", "180", "-p", "180", "-o", png, path}), 0);
    const QImage rendered(png);
    // The size is written in mm with three decimals: a viewer may round up a pixel.
    EXPECT_LE(std::abs(rendered.width() - w), 1) << rendered.width() << " for " << w;
    EXPECT_LE(std::abs(rendered.height() - h), 1) << rendered.height() << " for " << h;
}

// Footing names with the characters that mean something in markup: the SVG is
// well-formed XML whose title and title line read back as the name, and the PDF's
// title is the name.
class MarkupName : public testing::TestWithParam<const char*> {};

TEST_P(MarkupName, SvgAndPdfHoldTheNameAsText) {
    TBaseRec rec = FormDefaultsDesign();
    rec.BaseName = GetParam();
    const QString name = QString::fromStdString(rec.BaseName);

    QXmlStreamReader xml(
        SheetBytes(SheetFormat::Svg, SheetState{}, Finished(rec), FormDefaultsInputs()));
    QStringList titles, texts, elements;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        elements << xml.name().toString();
        if (xml.name() == QLatin1String("title"))
            titles << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    EXPECT_EQ(titles.join('|').toStdString(), ("Varimo-" + name).toStdString());
    // A line is written in runs, one per font found for its characters.
    EXPECT_TRUE(
        texts.join(QString()).contains(QStringLiteral("*** ") + name + QStringLiteral(" ***")))
        << texts.join('|').toStdString();
    EXPECT_FALSE(elements.contains(QStringLiteral("script")));

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const QTemporaryDir dir; // the cases may run at once
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("markup_name.pdf"));
    SaveOutputFile(path,
                   SheetBytes(SheetFormat::Pdf, SheetState{}, Finished(rec), FormDefaultsInputs()),
                   SheetWriteFailure(SheetFormat::Pdf));
    QProcess info;
    info.start(pdfinfo, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_EQ(info.exitCode(), 0);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto title =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(out);
    ASSERT_TRUE(title.hasMatch()) << out.toStdString();
    EXPECT_EQ(title.captured(1), QStringLiteral("Varimo-") + name);
}

INSTANTIATE_TEST_SUITE_P(Names, MarkupName,
                         testing::Values("A&B 栋 J-1",
                                         "J-1</title><script>alert(1)</script><title>",
                                         "J-\"2\" 'a' <b>", "]]> <!-- x --> &amp;"));

// Characters XML forbids in a name become U+FFFD: the SVG stays well-formed.
TEST(SheetOutput, SvgReplacesCharactersXmlForbids) {
    TBaseRec rec = FormDefaultsDesign();
    rec.BaseName = QStringLiteral("J\uFFFF-1\u0001\u000B\uFFFE").toStdString();
    QXmlStreamReader xml(
        SheetBytes(SheetFormat::Svg, SheetState{}, Finished(rec), FormDefaultsInputs()));
    QString texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    EXPECT_TRUE(texts.contains(QStringLiteral("J\uFFFD-1"))) << texts.toStdString();
}

TEST(SheetOutput, ErrorsLeaveNoFileAndDrawNothing) {
    const FootingDesign design = Finished(ThreeStepFooting());
    SheetState noScale;
    noScale.ScaleDenom = 0;
    const QString path = outputDir() + "/refused.svg";
    QFile::remove(path);
    EXPECT_THROW(SaveOutputFile(path, SheetBytes(SheetFormat::Svg, noScale, design, PlainInputs()),
                                SheetWriteFailure(SheetFormat::Svg)),
                 DesignError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(SaveOutputFile("/nonexistent-dir/x.pdf",
                                SheetBytes(SheetFormat::Pdf, SheetState{}, design, PlainInputs()),
                                SheetWriteFailure(SheetFormat::Pdf)),
                 DesignError);
}

// ---- Annotations of the drawings ----

struct Box {
    double x0, y0, x1, y1;
    // Interiors meet; 0.5 pixel in from each edge, so a text standing on a line or
    // touching another (both rounded to pixels) does not count.
    bool meets(const Box& o) const {
        return x0 + 0.5 < o.x1 - 0.5 && o.x0 + 0.5 < x1 - 0.5 && y0 + 0.5 < o.y1 - 0.5 &&
               o.y0 + 0.5 < y1 - 0.5;
    }
    // Does the segment pass through the interior? The drawing's lines are
    // horizontal or vertical.
    bool crossedBy(double ax, double ay, double bx, double by) const {
        const Box line{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
        return line.x0 < x1 - 0.5 && x0 + 0.5 < line.x1 + (ax == bx ? 1 : 0) &&
               line.y0 < y1 - 0.5 && y0 + 0.5 < line.y1 + (ay == by ? 1 : 0) &&
               (ax == bx ? x0 + 0.5 < ax && ax < x1 - 0.5 : true) &&
               (ay == by ? y0 + 0.5 < ay && ay < y1 - 0.5 : true);
    }
};

// The em box of a text as it was written: bottom-aligned, upright or turned
// 90° to read upward (then it stands left of its point, centred on it).
Box textBox(const CanvasOp& t) {
    const double h = std::abs(t.font.height), w = t.width;
    if (t.font.escapement == 900)
        return {t.x1 - h, t.y1 - w / 2, static_cast<double>(t.x1), t.y1 + w / 2};
    double left = t.x1 - w / 2;
    if ((t.align & 6) == TextAlign::Right)
        left = t.x1 - w;
    else if ((t.align & 6) == TextAlign::Left)
        left = t.x1;
    return {left, t.y1 - h, left + w, static_cast<double>(t.y1)};
}

struct Segment {
    int ax, ay, bx, by;
};

std::vector<Segment> drawingLines(const RecordingCanvas& rc) {
    std::vector<Segment> out;
    for (const CanvasOp& op : rc.Ops()) {
        if (op.kind == CanvasOp::Kind::LineTo)
            out.push_back({op.x1, op.y1, op.x2, op.y2});
        if (op.kind == CanvasOp::Kind::Rectangle) {
            out.push_back({op.x1, op.y1, op.x2, op.y1});
            out.push_back({op.x2, op.y1, op.x2, op.y2});
            out.push_back({op.x2, op.y2, op.x1, op.y2});
            out.push_back({op.x1, op.y2, op.x1, op.y1});
        }
    }
    return out;
}

// No two texts of the drawing overlap and no line crosses a text; the first
// fault found is reported with `what`.
bool annotationsClear(const RecordingCanvas& rc, const std::string& what) {
    const auto texts = rc.Texts();
    const auto lines = drawingLines(rc);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Box bi = textBox(texts[i]);
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (bi.meets(textBox(texts[j]))) {
                ADD_FAILURE() << what << ": \"" << texts[i].text << "\" and \"" << texts[j].text
                              << "\" overlap";
                return false;
            }
        for (const Segment& l : lines)
            if (bi.crossedBy(l.ax, l.ay, l.bx, l.by)) {
                ADD_FAILURE() << what << ": line (" << l.ax << ", " << l.ay << ") – (" << l.bx
                              << ", " << l.by << ") crosses \"" << texts[i].text << "\" at ("
                              << texts[i].x1 << ", " << texts[i].y1 << ")";
                return false;
            }
    }
    return true;
}

// Footings of one to three steps, plan aspect ratios 0.2 to 5, drawn at 1:20 to
// 1:200 on the PDF sheet and on the preview at its first zoom, every text measured
// as that device measures it: no two texts overlap, no line crosses a text.
TEST(FootingAnnotations, NoTextOverlapsAnotherOrIsCrossedByALine) {
    struct Device {
        int dpi;
        double sheetScale;
    };
    const Device devices[] = {{kSheetPdfResolution, kSheetPdfResolution / 180.0},
                              {96, 10.0 / 17.0}};
    // Step heights from the bottom up; steps set back evenly to the column.
    const std::vector<std::vector<double>> heightSets[] = {
        {{0.3}, {0.6}, {1.2}},
        {{0.45, 0.45}, {0.3, 0.2}, {0.6, 0.5}},
        {{0.35, 0.3, 0.3}, {0.2, 0.15, 0.15}, {0.5, 0.4, 0.4}},
    };
    const double bases[] = {1.0, 1.6, 2.7, 3.8, 6.0};
    const double aspects[] = {0.2, 0.5, 1.0, 2.0, 5.0};
    const int scales[] = {20, 50, 100, 150, 200};
    const char* bars[][2] = {{"16@150", "16@150"}, {"12@200", "10@100"}};
    int drawings = 0;
    for (const Device& dev : devices) {
        for (int n = 1; n <= 3; ++n) {
            for (const auto& heights : heightSets[n - 1]) {
                for (const double bx : bases) {
                    for (const double aspect : aspects) {
                        TBaseRec rec = ThreeStepFooting();
                        rec.BaseStep = n;
                        const double by = bx * aspect;
                        const double cx = std::min(0.4, bx / 2), cy = std::min(0.4, by / 2);
                        rec.Bx = {};
                        rec.By = {};
                        rec.H = {};
                        for (int k = 0; k <= n; ++k) {
                            const auto i = static_cast<std::size_t>(k);
                            rec.Bx[i] = std::round((bx - (bx - cx) * k / n) * 20) / 20;
                            rec.By[i] = std::round((by - (by - cy) * k / n) * 20) / 20;
                        }
                        rec.Bc = rec.Bx[static_cast<std::size_t>(n)];
                        rec.Hc = rec.By[static_cast<std::size_t>(n)];
                        double top = 0;
                        for (int j = 0; j < n; ++j) {
                            top += heights[static_cast<std::size_t>(j)];
                            rec.H[static_cast<std::size_t>(n - 1 - j)] = top;
                        }
                        const auto& bar = bars[drawings % 2];
                        rec.BarsX = bar[0];
                        rec.BarsY = bar[1];
                        for (const int sd : scales) {
                            SheetState s;
                            s.SheetScale = dev.sheetScale;
                            s.ScaleDenom = sd;
                            s.PivotY = 900;
                            s.TextSize = static_cast<int>(std::lround(25 * dev.sheetScale));
                            RecordingCanvas rc = MeasuredRecording(100000, 100000, dev.dpi);
                            DrawFootingDrawings(s, rc, rec);
                            ++drawings;
                            const std::string what =
                                "dpi " + std::to_string(dev.dpi) + ", " + std::to_string(n) +
                                " steps, " + std::to_string(bx) + " × " + std::to_string(by) +
                                " m, 1:" + std::to_string(sd);
                            ASSERT_TRUE(annotationsClear(rc, what));
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(drawings, 2 * 9 * 5 * 5 * 5);
}

// Sloped footings over the same plans, scales and devices: heights from a low
// edge under a tall slope to a slope of a few centimetres, ledges of 0 to 100 mm.
// The slope's lines lie inside the views, away from every text.
TEST(FootingAnnotations, SlopedFootingsToo) {
    struct Device {
        int dpi;
        double sheetScale;
    };
    const Device devices[] = {{kSheetPdfResolution, kSheetPdfResolution / 180.0},
                              {96, 10.0 / 17.0}};
    const struct {
        double H, h1, ledge;
    } shapes[] = {{0.5, 0.2, 0.05}, {0.95, 0.4, 0.0}, {1.2, 0.3, 0.1}, {0.45, 0.4, 0.05}};
    const double bases[] = {1.0, 1.6, 2.7, 3.8, 6.0};
    const double aspects[] = {0.2, 0.5, 1.0, 2.0, 5.0};
    const int scales[] = {20, 50, 100, 150, 200};
    for (const Device& dev : devices)
        for (const auto& shape : shapes)
            for (const double bx : bases)
                for (const double aspect : aspects) {
                    TBaseRec rec = ThreeStepFooting();
                    rec.Shape = FootingShape::Sloped;
                    rec.Slope = {shape.h1, shape.ledge};
                    rec.BaseStep = 1;
                    const double by = bx * aspect;
                    // The platform inside the base on both sides.
                    rec.Bc = std::min(0.4, std::round(bx * 10) / 40);
                    rec.Hc = std::min(0.4, std::round(by * 10) / 40);
                    if (rec.Hc + 2 * shape.ledge >= by || rec.Bc + 2 * shape.ledge >= bx)
                        continue;
                    rec.Bx = {bx, rec.Bc};
                    rec.By = {std::round(by * 20) / 20, rec.Hc};
                    rec.H = {shape.H};
                    rec.BarsX = "16@150";
                    rec.BarsY = "12@200";
                    for (const int sd : scales) {
                        SheetState s;
                        s.SheetScale = dev.sheetScale;
                        s.ScaleDenom = sd;
                        s.PivotY = 900;
                        s.TextSize = static_cast<int>(std::lround(25 * dev.sheetScale));
                        RecordingCanvas rc = MeasuredRecording(100000, 100000, dev.dpi);
                        DrawFootingDrawings(s, rc, rec);
                        const std::string what =
                            "dpi " + std::to_string(dev.dpi) + ", sloped H " +
                            std::to_string(shape.H) + " h1 " + std::to_string(shape.h1) +
                            " ledge " + std::to_string(shape.ledge) + ", " + std::to_string(bx) +
                            " × " + std::to_string(by) + " m, 1:" + std::to_string(sd);
                        ASSERT_TRUE(annotationsClear(rc, what));
                    }
                }
}

TEST(SheetDate, SourceDateEpochGivesAReproducibleLine) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    const QDateTime when = SheetDateTime();
    EXPECT_EQ(when.toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(SheetDateTimeText(when, QLocale(QLocale::Chinese, QLocale::China)),
              "2023/11/14 UTC 22:13:20");
    EXPECT_EQ(SheetDateTimeText(when, QLocale(QLocale::English, QLocale::UnitedStates)),
              "11/14/23 10:13:20 PM UTC");
    // The sheet's own format whatever the system's language (LANG=C).
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(SheetDateTimeText(when), "2023/11/14 UTC 22:13:20");
    QLocale::setDefault(before);
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "not a number", 1), 0);
    EXPECT_LE(std::llabs(SheetDateTime().toSecsSinceEpoch() -
                         QDateTime::currentDateTime().toSecsSinceEpoch()),
              5);
    unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
