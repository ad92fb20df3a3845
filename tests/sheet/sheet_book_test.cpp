// The calculation book: pages and their texts as a PDF reader sees them, the
// schedule over several pages, the same bytes whatever the number of threads,
// a sheet played back from another thread as it would have been drawn (its
// texts measured or shaped there), and a sheet that cannot be drawn.
#include "sheet_fixtures.h"

#include "sheet/draw_sheet.h"
#include "sheet/qpainter_canvas.h"
#include "sheet/sheet_book.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_primitives.h"
#include "sheet/sheet_recording.h"

#include "model/design_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace {

QString bookPath(const char* name) {
    const QString dir = QStringLiteral(SHEET_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir + '/' + QString::fromLatin1(name);
}

// The book in a file of its own, for the PDF tools.
void writeBook(const QString& path, const BookContents& book, const BookSettings& settings) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    WriteSheetBook(file, book, settings);
}

BookSheet sheetOf(const char* name, const char* type) {
    TBaseRec rec = FormDefaultsDesign();
    rec.BaseName = name;
    BookSheet s{Finished(rec), FormDefaultsInputs(), {}};
    s.header =
        QStringLiteral("%1    类型 %2").arg(QString::fromUtf8(name), QString::fromUtf8(type));
    return s;
}

BookContents book(int names, int sheets) {
    BookContents b;
    b.title = QStringLiteral("Varimo-测试");
    b.scheduleTitle = QStringLiteral("基础表");
    b.scheduleHeader = {QStringLiteral("类型"), QStringLiteral("基础编号"), QStringLiteral("配筋")};
    QStringList many;
    for (int i = 1; i <= names; ++i)
        many << QStringLiteral("ZJ-%1").arg(i);
    b.scheduleRows = {{"J-1", many.join(QStringLiteral(", ")), "16@150"},
                      {"J-2", QStringLiteral("角柱 Z-9"), "18@150"}};
    for (int i = 1; i <= sheets; ++i)
        b.sheets.push_back(
            sheetOf(QStringLiteral("ZJ-%1").arg(i).toUtf8().constData(), i % 2 ? "J-1" : "J-2"));
    return b;
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page, as pdftotext reads it.
QStringList pageTexts(const QString& pdf) {
    QStringList pages = run(tool("pdftotext"), {pdf, "-"}).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

class SheetBook : public testing::Test {
  protected:
    void SetUp() override {
        if (tool("pdftotext").isEmpty() || tool("pdffonts").isEmpty())
            GTEST_SKIP() << "pdftotext and pdffonts (poppler-utils) are not installed";
    }
};

TEST_F(SheetBook, ScheduleThenOneSheetPerPageEachNumbered) {
    const QString path = bookPath("book_small.pdf");
    writeBook(path, book(3, 3), BookSettings{100, 2});
    const QStringList pages = pageTexts(path);
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("第 %1 页 共 4 页").arg(i + 1))) << i;
    // The schedule: title, column titles, both rows.
    for (const char* t : {"基础表", "类型", "基础编号", "ZJ-1, ZJ-2, ZJ-3", "角柱 Z-9", "18@150"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t))) << t;
    // Each sheet under its header line, with its own title line.
    for (int i = 1; i <= 3; ++i) {
        const QString& page = pages[i];
        // The header line: the name, a gap, the type.
        const QRegularExpression header(
            QStringLiteral("ZJ-%1\\s+类型 %2").arg(i).arg(i % 2 ? "J-1" : "J-2"));
        EXPECT_TRUE(page.contains(header)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("*** ZJ-%1 ***").arg(i))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("地基承载力设计值f="))) << i;
    }
    // The fonts once for the whole book, not once per page.
    const QStringList fonts = run(tool("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString& line : fonts)
        names << line.section(u' ', 0, 0);
    EXPECT_GE(names.size(), 1);
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
        << fonts.join('\n').toStdString();
}

// A sloped footing's page in the book is its sheet: the shape's sentence and the
// table of its one section, where the stepped footing's page has neither.
TEST_F(SheetBook, ASlopedFootingsPageCarriesItsShape) {
    BookContents b = book(1, 1);
    BookSheet sloped{SlopedDesign(), FormDefaultsInputs(), QStringLiteral("ZJ-S    类型 J-3")};
    sloped.design.rec.BaseName = "ZJ-S";
    b.sheets.push_back(sloped);
    const QString path = bookPath("book_sloped.pdf");
    writeBook(path, b, BookSettings{100, 2});
    const QStringList pages = pageTexts(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages[1].contains(QStringLiteral("锥形基础")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("*** ZJ-S ***")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("锥形基础")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("柱边截面")));
}

// A ten-layer sheet is two pages of the book, both under its header line and
// counted in the book's pages, each saying which page of the sheet it is; the
// next sheet starts on a page of its own. A fed sheet drawn on other pages than
// were counted for it stops the book (its input changed).
TEST_F(SheetBook, ASheetLongerThanAPageTakesTwoPages) {
    BookContents b = book(1, 0);
    BookSheet ten{FormDesign(TenLayers(FormTexts{})), FormDefaultsInputs(),
                  QStringLiteral("J-10    类型 J-2")};
    b.sheets = {sheetOf("ZJ-1", "J-1"), ten, sheetOf("ZJ-2", "J-1")};
    const QString path = bookPath("book_ten_layers.pdf");
    writeBook(path, b, BookSettings{100, 2});
    const QStringList pages = pageTexts(path);
    ASSERT_EQ(pages.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("第 %1 页 共 5 页").arg(i + 1))) << i;
    for (int i : {2, 3}) {
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("J-10\\s+类型 J-2"))));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("本基础第%1页 共2页").arg(i - 1)));
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("淤泥质土10")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("地基最终变形量")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("*** ZJ-2 ***")));

    BookContents fed = book(1, 0);
    fed.feed = {1, [&] { return ten; }, {}};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        WriteSheetBook(out, fed, BookSettings{100, 1});
        ADD_FAILURE() << "a sheet of two pages counted as one was written";
    } catch (const DesignError& e) {
        EXPECT_NE(std::string(e.what()).find("与预计的1页不符"), std::string::npos) << e.what();
    }
}

// A type with many footings runs over several pages; every name is there once,
// also where the names are the first column (which a continued row repeats only
// where it has no line of its own).
TEST_F(SheetBook, LongScheduleContinuesOnTheNextPages) {
    for (const bool namesFirst : {false, true}) {
        SCOPED_TRACE(namesFirst ? "names first" : "type first");
        BookContents b = book(1500, 2);
        if (namesFirst) {
            b.scheduleHeader.swapItemsAt(0, 1);
            for (QStringList& row : b.scheduleRows)
                row.swapItemsAt(0, 1);
        }
        const QString path =
            bookPath(namesFirst ? "book_long_names_first.pdf" : "book_long_schedule.pdf");
        writeBook(path, b, BookSettings{100, 1});
        const QStringList pages = pageTexts(path);
        ASSERT_GE(pages.size(), 4);
        const int scheduled = static_cast<int>(pages.size()) - 2;
        EXPECT_TRUE(pages[1].contains(QStringLiteral("基础表（续）")));
        QString schedule;
        for (int i = 0; i < scheduled; ++i) {
            EXPECT_TRUE(pages[i].contains(QStringLiteral("基础编号")))
                << "column titles on page " << i;
            schedule += pages[i];
        }
        std::vector<int> seen(1501, 0);
        const QRegularExpression name(QStringLiteral("ZJ-(\\d+)"));
        for (auto it = name.globalMatch(schedule); it.hasNext();)
            ++seen.at(static_cast<std::size_t>(it.next().captured(1).toInt()));
        for (int i = 1; i <= 1500; ++i)
            EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_TRUE(pages[scheduled - 1].contains(QStringLiteral("角柱 Z-9")));
        EXPECT_TRUE(pages[scheduled].contains(QStringLiteral("*** ZJ-1 ***")));
    }
}

TEST(SheetBookBytes, SameBytesWhateverTheThreads) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    QByteArray first;
    for (const int threads : {1, 2, 5}) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        WriteSheetBook(out, book(40, 12), BookSettings{50, threads});
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << threads << " threads";
    }
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_GT(first.size(), 10000);
}

// One PDF page drawn directly and one played back from a recording made on
// another thread, its texts measured or shaped there: the same file.
TEST(SheetRecordingReplay, AsDrawnDirectly) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    SheetState s;
    s.SheetScale = kSheetPdfResolution / 180.0;
    s.DrawingToPrinter = true;
    s.PanX = 33;
    s.PanY = 170;
    auto page = [&](auto draw) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&out);
        pdf.setResolution(kSheetPdfResolution);
        pdf.setPageLayout(SheetPdfPageLayout());
        QPainter painter(&pdf);
        draw(painter, pdf);
        painter.end();
        StampSourceDate(bytes);
        return bytes;
    };
    const QByteArray direct = page([&](QPainter& painter, QPdfWriter&) {
        SheetState state = s;
        TBaseRec rec = ThreeStepFooting();
        DrawSheetOnPainter(painter, state, Finished(rec), PlainInputs());
    });
    EXPECT_GT(direct.size(), 1000);
    for (const auto record : {&MeasuredRecording, &ShapedRecording}) {
        const QByteArray replayed = page([&](QPainter& painter, QPdfWriter& pdf) {
            RecordingCanvas recording = record(pdf.width(), pdf.height(), pdf.resolution());
            std::thread([&] {
                SheetState state = s;
                TBaseRec rec = ThreeStepFooting();
                DrawSheet(state, recording, Finished(rec), PlainInputs());
            }).join();
            QPainterCanvas canvas(painter);
            Replay(recording, canvas);
        });
        EXPECT_TRUE(direct == replayed) << (record == &ShapedRecording ? "shaped" : "measured");
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

// Texts whose glyphs come from more than one face (Latin in the narrow face,
// Chinese and symbols from a stand-in), turned texts, blanks at the ends, every
// alignment: played back from their glyphs they give the bytes of drawing them.
TEST(SheetRecordingReplay, ShapedTextsAsDrawnDirectly) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    const char* texts[] = {"Mx=125.5kN.m 弯矩", "  ① 2Φ16@150  ", "基础 J-1（续）", "x", " ",
                           "Bx×By≥3.40m²"};
    auto page = [&](auto canvasFor) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&out);
        pdf.setResolution(kSheetPdfResolution);
        pdf.setPageLayout(SheetPdfPageLayout());
        QPainter painter(&pdf);
        canvasFor(painter, pdf, [&](SheetCanvas& c) {
            int y = 300;
            for (const char* face : {"宋体", "Arial Narrow"})
                for (const int escapement : {0, 900})
                    for (const int align :
                         {TextAlign::Left | TextAlign::Top, TextAlign::Center | TextAlign::Bottom,
                          TextAlign::Right | TextAlign::Baseline}) {
                        c.SetCanvasFont({face, -117, escapement});
                        c.SetTextAlign(align);
                        for (const char* text : texts) {
                            c.TextOut(2000, y, text);
                            c.TextOut(c.PenX(), y + 7, text); // where the pen was left
                            y += 150;
                        }
                    }
        });
        painter.end();
        StampSourceDate(bytes);
        return bytes;
    };
    const QByteArray direct = page([](QPainter& painter, QPdfWriter&, auto draw) {
        QPainterCanvas canvas(painter);
        draw(canvas);
    });
    const QByteArray replayed = page([](QPainter& painter, QPdfWriter& pdf, auto draw) {
        RecordingCanvas recording = ShapedRecording(pdf.width(), pdf.height(), pdf.resolution());
        std::thread([&] { draw(recording); }).join();
        QPainterCanvas canvas(painter);
        Replay(recording, canvas);
    });
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_GT(direct.size(), 1000);
    EXPECT_TRUE(direct == replayed);
}

// Sheets made one at a time as the book reaches them give the book of the same
// sheets held at once; a sheet the feed cannot make stops the book at its page.
TEST(SheetBookBytes, FedSheetsMakeTheSameBook) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    const BookContents held = book(5, 9);
    auto write = [](const BookContents& b, int threads) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        WriteSheetBook(out, b, BookSettings{50, threads});
        return bytes;
    };
    const QByteArray expected = write(held, 1);
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        for (const std::size_t failing : {std::size_t{0}, std::size_t{7}, held.sheets.size()}) {
            BookContents fed = held;
            fed.sheets.clear();
            std::size_t asked = 0;
            fed.feed = {held.sheets.size(),
                        [&]() -> BookSheet {
                            if (asked == failing)
                                throw DesignError("输入在运行中被改动。");
                            return held.sheets[asked++];
                        },
                        {}};
            if (failing == held.sheets.size()) {
                EXPECT_TRUE(write(fed, threads) == expected);
                EXPECT_EQ(asked, held.sheets.size());
                continue;
            }
            try {
                write(fed, threads);
                ADD_FAILURE() << "no error";
            } catch (const DesignError& e) {
                // Two pages of the schedule before the sheets.
                const std::string page = "计算书第" + std::to_string(failing + 2) + "页";
                EXPECT_NE(std::string(e.what()).find(page + "无法写出：输入在运行中被改动"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(SheetBookErrors, ASheetThatCannotBeDrawnNamesItsFootingAndPage) {
    // Designs come checked: what can still stop a sheet is the drawing itself.
    BookContents b = book(3, 3);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    try {
        WriteSheetBook(out, b, BookSettings{0, 2});
        FAIL() << "no error";
    } catch (const DesignError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("第2页（ZJ-1）"), std::string::npos) << what;
        EXPECT_NE(what.find("比例"), std::string::npos) << what;
    }
    // The book goes out as it is made: what came before the page is there, but
    // never a finished PDF.
    EXPECT_FALSE(bytes.contains("%%EOF"));
}

// The first pass refuses exactly the sheets the book could not draw: footings
// from ordinary to kilometres wide at 1:1, across the size where the book's
// zoom (not the sheet units) takes a coordinate out of range, each checked
// against the sheet drawn as the book draws it.
TEST(SheetBookErrors, CheckRefusesWhatTheBookCannotDraw) {
    int refused = 0, drawn = 0;
    for (const double widen : {1.0, 1e3, 1.5e3, 2e3, 3e3, 5e3, 1e4, 2e4}) {
        TBaseRec rec = FormDefaultsDesign();
        for (double& b : rec.Bx)
            b *= widen;
        for (double& b : rec.By)
            b *= widen;
        const BookSheet sheet{Finished(rec), FormDefaultsInputs(), {}};
        // The book's sheet: 1200 dots per inch, below a header line of 25 units.
        SheetState s;
        s.SheetScale = kSheetPdfResolution / 180.0;
        s.DrawingToPrinter = true;
        s.ScaleDenom = 1;
        s.PanY = RoundToDevice(25 * s.SheetScale);
        std::string drawing, check;
        try {
            RecordingCanvas rc(4000, 6000);
            DrawSheet(s, rc, sheet.design, sheet.in);
        } catch (const DesignError& e) {
            drawing = e.what();
        }
        try {
            EXPECT_GE(CheckBookSheet(sheet, BookSettings{1, 1}).size(), 1u);
        } catch (const DesignError& e) {
            check = e.what();
        }
        EXPECT_EQ(check, drawing) << "widened " << widen;
        (drawing.empty() ? drawn : refused) += 1;
    }
    // Both sides of the limit were met.
    EXPECT_GT(refused, 0);
    EXPECT_GT(drawn, 1);
}

} // namespace
