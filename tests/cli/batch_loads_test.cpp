// varimo-batch with a load table and a template, the footing schedule and the
// calculation book, run as a user runs it: the rows' results against the same
// loads typed into the template's form, faulty rows among good ones, the GBK
// copy of a table, the schedule as CSV, the book's pages and texts, and the same
// book bytes in every run.
#include "io/csv_text.h"

#include "calc/calculate.h"
#include "model/form_texts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pty.h>
#include <unistd.h>

namespace {

const QString kExe = QStringLiteral(VARIMO_BATCH_EXE);
const QString kTemplate = QStringLiteral(VARIMO_IO_FIXTURES "/defaults.FDN");

struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

Outcome batch(const QStringList& args, const QString& dir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(kExe, args);
    Outcome r;
    if (!p.waitForStarted() || !p.waitForFinished(300000)) {
        ADD_FAILURE() << "varimo-batch did not run";
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

std::vector<QJsonObject> lines(const QByteArray& text) {
    std::vector<QJsonObject> out;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A building of seven columns: J-1 and J-2 differ only in a moment that changes
// nothing, J-6 repeats J-1, J-3 is larger with a second load set; J-4 and J-5
// are faulty. Chinese names in the rows of the GBK copy.
const char* const kTable = "name,Bc,Hc,F1,Mx1,My1,Qx1,Qy1,F2,Mx2,My2,Qx2,Qy2\r\n"
                           "J-1,,,2000,100,100,22,-34,,,,,\r\n"
                           "J-2,,,2000,90,100,22,-34,,,,,\r\n"
                           "J-3 角柱,0.5,0.5,2240,100,100,22,-34,1800,-50,20,,\r\n"
                           "J-4,,,1O00,10,,,,,,,,\r\n"
                           "J-5,,,,10,,,,,,,,\r\n"
                           "J-6,,,2000,100,100,22,-34,,,,,\r\n"
                           "J-7,,,1500,100,100,22,-34,,,,,\r\n";

class LoadTable : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write(path("loads.csv"), kTable);
        // "角柱" in GBK, byte by byte.
        write(path("loads_gbk.csv"),
              QByteArray(kTable).replace(QByteArray("角柱"), QByteArray("\xBD\xC7\xD6\xF9")));
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    Outcome run(const QStringList& args) const { return batch(args, dir_.path()); }

    QTemporaryDir dir_;
};

TEST_F(LoadTable, RowsDesignedWithTheTemplateFaultyRowsReported) {
    const Outcome r = run({"--loads", "loads.csv", "--template", kTemplate});
    EXPECT_EQ(r.status, 1);
    const std::vector<QJsonObject> l = lines(r.out);
    ASSERT_EQ(l.size(), 7u);
    const char* names[] = {"J-1", "J-2", "J-3 角柱", "J-4", "J-5", "J-6", "J-7"};
    const char* types[] = {"J-1", "J-1", "J-2", "", "", "J-1", "J-3"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(l[i]["name"].toString(), QString::fromUtf8(names[i])) << i;
        EXPECT_EQ(l[i]["line"].toInt(), static_cast<int>(i) + 2) << i;
        EXPECT_EQ(l[i]["type"].toString(), QString::fromUtf8(types[i])) << i;
        EXPECT_FALSE(l[i].contains("file"));
    }
    EXPECT_FALSE(l[3]["ok"].toBool());
    EXPECT_EQ(l[3]["error"].toString(),
              QStringLiteral("荷载表“loads.csv”第5行：“F1”列的“1O00”不是数字。"));
    EXPECT_FALSE(l[4]["ok"].toBool());
    EXPECT_EQ(l[4]["error"].toString(),
              QStringLiteral("荷载表“loads.csv”第6行：“F1”为空：至少要有一组荷载。"));
    // One message per faulty row on standard error.
    EXPECT_EQ(r.err.count(QStringLiteral("varimo-batch: 荷载表“loads.csv”第")), 2)
        << r.err.toStdString();

    // J-3 as the template's form with the row typed in, designed in this process.
    FormTexts form;
    form.BcEdit = "0.5";
    form.HcEdit = "0.5";
    form.LoadNumEdit = "2";
    form.LoadGrid[0] = {"2240", "100", "100", "22", "-34"};
    form.LoadGrid[1] = {"1800", "-50", "20", "", ""};
    TBaseRec rec;
    CalculateFooting(form, rec, true);
    const QJsonObject& j3 = l[2];
    EXPECT_EQ(j3["A"].toDouble(), rec.A);
    EXPECT_EQ(j3["pmax"].toDouble(), rec.pmax);
    EXPECT_EQ(j3["BarsX"].toString().toStdString(), rec.BarsX);
    EXPECT_EQ(j3["By"].toArray().last().toDouble(), 0.5); // the row's column
}

// A GB 55003-2021 template reads the table's case columns: the rows give the
// cases the JSON lists and the design is that of the cases typed into the form;
// a table of load sets under that template, or of cases under another, is each
// row's error.
TEST_F(LoadTable, CaseColumnsUnderTheEditionThatCombines) {
    QByteArray templ = read(kTemplate);
    templ.replace("\r\n2\r\n1 0.05", "\r\n1\r\n1 0.05"); // C30, HRB400 in its lists
    templ += "GB55003-2021\r\n";
    write(path("t2021.FDN"), templ);
    write(path("cases.csv"), "name,F_D,Mx_D,My_D,F_L,Mx_L,Mx_Wx,Qx_Wx\r\n"
                             "K-1,1200,60,90,400,20,150,25\r\n"
                             "K-2,,,,400,,,\r\n");
    const Outcome r = run({"--loads", "cases.csv", "--template", path("t2021.FDN")});
    const std::vector<QJsonObject> l = lines(r.out);
    ASSERT_EQ(l.size(), 2u) << r.err.toStdString();
    ASSERT_TRUE(l[0]["ok"].toBool()) << l[0]["error"].toString().toStdString();
    const QJsonArray cases = l[0]["cases"].toArray();
    ASSERT_EQ(cases.size(), 3);
    EXPECT_EQ(cases[2].toObject()["Mx"].toDouble(), 150);
    EXPECT_FALSE(l[0]["combinations"].toArray().isEmpty());
    FormTexts form;
    form.CodeBox = CodeEdition::Gb55003_2021;
    form.CStr = 1;
    form.SteelStr = 1;
    form.CaseGrid[0] = {"1200", "60", "90", "", ""};
    form.CaseGrid[1] = {"400", "20", "", "", ""};
    form.CaseGrid[2] = {"", "150", "", "25", ""};
    TBaseRec rec;
    CalculateFooting(form, rec, true);
    EXPECT_EQ(l[0]["A"].toDouble(), rec.A);
    EXPECT_EQ(l[0]["BarsX"].toString().toStdString(), rec.BarsX);
    EXPECT_FALSE(l[1]["ok"].toBool()); // no dead load
    EXPECT_TRUE(l[1]["error"].toString().contains(QStringLiteral("没有恒载D")))
        << l[1]["error"].toString().toStdString();
    EXPECT_EQ(r.status, 1);

    const Outcome sets = run({"--loads", "loads.csv", "--template", path("t2021.FDN")});
    const std::vector<QJsonObject> s = lines(sets.out);
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(s[0]["error"].toString().contains(QStringLiteral("荷载表须有工况列")))
        << s[0]["error"].toString().toStdString();
    const Outcome gbj = run({"--loads", "cases.csv", "--template", kTemplate});
    const std::vector<QJsonObject> g = lines(gbj.out);
    ASSERT_FALSE(g.empty());
    EXPECT_TRUE(g[0]["error"].toString().contains(QStringLiteral("荷载表须有荷载组列")))
        << g[0]["error"].toString().toStdString();
}

TEST_F(LoadTable, GbkCopyGivesTheSameResults) {
    const Outcome utf8 = run({"--loads", "loads.csv", "--template", kTemplate});
    const Outcome gbk = run({"--loads", "loads_gbk.csv", "--template", kTemplate});
    EXPECT_EQ(gbk.status, utf8.status);
    EXPECT_EQ(QString::fromUtf8(gbk.out).replace("loads_gbk.csv", "loads.csv"),
              QString::fromUtf8(utf8.out));
}

TEST_F(LoadTable, SheetsNamedAfterTheRows) {
    const Outcome r = run({"--loads", "loads.csv", "--template", kTemplate, "--sheet", "sheets"});
    EXPECT_EQ(r.status, 1);
    QStringList sheets = QDir(path("sheets")).entryList(QDir::Files);
    sheets.sort();
    EXPECT_EQ(sheets, (QStringList{"J-1.pdf", "J-2.pdf", "J-3 角柱.pdf", "J-6.pdf", "J-7.pdf"}));
}

// Command lines and tables that design nothing.
TEST_F(LoadTable, UsageErrors) {
    write(path("twice.csv"), "name,F1\nJ-1,100\nJ-2,100\nJ-1,200\n");
    write(path("slash.csv"), "name,F1\nA/B,100\n");
    write(path("dots.csv"), "name,F1\nA,100\n..,100\n");
    write(path("J-1.pdf"), kTable); // a table whose first row's sheet would replace it
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--loads", "loads.csv"}, "--template"},
        {{"--template", kTemplate, "x.FDN"}, "--loads"},
        {{"--loads", "loads.csv", "--template", kTemplate, "x.FDN"}, "x.FDN"},
        {{"--loads", "twice.csv", "--template", kTemplate, "--sheet", "s"}, "第2行和第4行"},
        {{"--loads", "slash.csv", "--template", kTemplate, "--sheet", "s"}, "A/B"},
        {{"--loads", "dots.csv", "--template", kTemplate, "--sheet", "s"}, "“.”和“..”是目录的名字"},
        // A row's sheet over another output or an input.
        {{"--loads", "loads.csv", "--template", kTemplate, "--sheet", "s", "--book", "s/J-1.pdf"},
         "--book"},
        {{"--loads", "loads.csv", "--template", kTemplate, "--sheet", "s", "--json",
          "./s/../s/J-7.pdf"},
         "--json"},
        {{"--loads", "J-1.pdf", "--template", kTemplate, "--sheet", "."}, "就是输入文件"},
        {{"--book", "out.pdf", "--schedule", "./out.pdf", "x.FDN"}, "--book"},
        {{"--scale", "50", "x.FDN"}, "--scale"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法: varimo-batch"))) << r.err.toStdString();
    }
    // Without --sheet a name may come twice.
    EXPECT_EQ(run({"--loads", "twice.csv", "--template", kTemplate}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(path("s")));
    EXPECT_EQ(read(path("J-1.pdf")), kTable);
}

// Messages show what the table holds with its control characters escaped, and a
// row whose sheet cannot be written is named by its line.
TEST_F(LoadTable, MessagesEscapeControlsAndNameTheRow) {
    write(path("controls.csv"), QByteArray("name,F1\nJ-1,1\x1b[2J\nJ-2,7\x00 8\nJ-3,2000\n", 36));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("s/J-3.pdf"))); // no place for J-3's sheet
    const Outcome r = run({"--loads", "controls.csv", "--template", kTemplate, "--sheet", "s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.contains(QChar(0x1b))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("第2行：“F1”列的“1\\x1b[2J”不是数字。")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("第3行：“F1”列的“7\\x00 8”不是数字。")))
        << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("varimo-batch: 荷载表“controls.csv”第4行：计算书无法写出")))
        << r.err.toStdString();
}

TEST_F(LoadTable, UnreadableTemplateOrTableDesignsNothing) {
    for (const QStringList& args :
         {QStringList{"--loads", "loads.csv", "--template", "missing.FDN"},
          QStringList{"--loads", "missing.csv", "--template", kTemplate}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("missing."))) << r.err.toStdString();
    }
}

// The schedule: one line per type, the footings of each, as a spreadsheet reads it.
TEST_F(LoadTable, ScheduleOfTheTypes) {
    const Outcome r = run({"--loads", "loads.csv", "--template", kTemplate, "--schedule", "s.csv",
                           "--json", "designs.json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty()); // the schedule is the output asked for
    const QByteArray bytes = read(path("s.csv"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const std::vector<CsvRecord> records = ParseCsv(QString::fromUtf8(bytes.sliced(3)));
    ASSERT_EQ(records.size(), 5u); // header, three types, the building's total
    EXPECT_EQ(records[0].fields, (QStringList{"类型",
                                              "基础编号",
                                              "设计规范",
                                              "材料",
                                              "Bx×By(mm)",
                                              "H(mm)",
                                              "各阶Bx×By×h(mm)",
                                              "x向配筋",
                                              "y向配筋",
                                              "p/f",
                                              "pmax/1.2f",
                                              "其它验算最大比",
                                              "其它验算控制项",
                                              "沉降s(mm)",
                                              "控制组合",
                                              "警告",
                                              "个数",
                                              "单个混凝土(m³)",
                                              "合计混凝土(m³)",
                                              "单个垫层C15(m³)",
                                              "合计垫层C15(m³)",
                                              "单个模板(m²)",
                                              "合计模板(m²)",
                                              "单个钢筋(kg)",
                                              "合计钢筋(kg)",
                                              "含钢量(kg/m³)"}));
    const QStringList types{"J-1", "J-2", "J-3"};
    const QStringList names{"J-1, J-2, J-6", "J-3 角柱", "J-7"};
    const int counts[] = {3, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const QStringList& f = records[static_cast<std::size_t>(i + 1)].fields;
        ASSERT_EQ(f.size(), 26);
        EXPECT_EQ(f[0], types[i]);
        EXPECT_EQ(f[1], names[i]);
        EXPECT_EQ(f[2], "GBJ 7-89");
        EXPECT_EQ(f[16], QString::number(counts[i]));
    }
    EXPECT_EQ(records[1].fields[4], "3800×3800");
    EXPECT_EQ(records[1].fields[6], "3800×3800×450; 1800×1800×450");
    // J-1 as worked by hand in the calculation tests: 7.956 m³, 1.600 m³ of blinding,
    // 10.08 m², 271.99 kg each; three of them.
    EXPECT_EQ(records[1].fields.mid(17, 9),
              (QStringList{"7.956", "23.868", "1.600", "4.800", "10.08", "30.24", "272.0", "816.0",
                           "34.2"}));

    // One footing of each type is its design's JSON `quantities`; the type's
    // columns are count × one; the total row is the sum of the types, of all
    // footings designed.
    std::map<QString, QJsonObject> byType;
    for (const QJsonObject& o : lines(read(path("designs.json"))))
        if (o["ok"].toBool())
            byType.emplace(o["type"].toString(), o["quantities"].toObject());
    ASSERT_EQ(byType.size(), 3u);
    const QStringList& total = records[4].fields;
    ASSERT_EQ(total.size(), 26);
    EXPECT_EQ(total[0], "合计");
    EXPECT_EQ(total[16], "5");
    const struct {
        int one;
        const char* key;
        double unit; // the last digit written
    } columns[] = {{17, "concrete_m3", 0.001},
                   {19, "blinding_m3", 0.001},
                   {21, "formwork_m2", 0.01},
                   {23, "steel_kg", 0.1}};
    for (const auto& c : columns) {
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            const QStringList& f = records[static_cast<std::size_t>(i + 1)].fields;
            const double one = byType.at(types[i])[c.key].toDouble();
            EXPECT_NEAR(f[c.one].toDouble(), one, c.unit / 2) << c.key << " " << i;
            EXPECT_NEAR(f[c.one + 1].toDouble(), counts[i] * one, c.unit / 2) << c.key << " " << i;
            sum += counts[i] * one;
        }
        EXPECT_TRUE(total[c.one].isEmpty()) << c.key;
        EXPECT_NEAR(total[c.one + 1].toDouble(), sum, c.unit / 2) << c.key;
    }
}

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The book: the schedule, the quantities and the bar schedule, then every
// designed footing on its own page.
TEST_F(LoadTable, BookOfTheRun) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const Outcome r =
        run({"--loads", "loads.csv", "--template", kTemplate, "--book", "book.pdf", "--json", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out).size(), 7u);
    const QStringList pages = pdfText(path("book.pdf")).split(u'\f', Qt::SkipEmptyParts);
    // Schedule, 材料汇总, 钢筋表, J-1, J-2, J-3, J-6, J-7.
    ASSERT_EQ(pages.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("第 %1 页 共 8 页").arg(i + 1))) << i;
    EXPECT_TRUE(pages[0].contains(QStringLiteral("基础表")));
    // The names' column may wrap between names (a narrow column: a name a line, the
    // other cells' lines between them in the PDF's text).
    EXPECT_TRUE(pages[0].contains(
        QRegularExpression(QStringLiteral("J-1,\\s[\\s\\S]*J-2,\\s[\\s\\S]*J-6"))))
        << pages[0].toStdString();
    // Header lines: the name, a gap, the type.
    const char* headers[] = {"J-1\\s+类型 J-1", "J-2\\s+类型 J-1", "J-3 角柱\\s+类型 J-2",
                             "J-6\\s+类型 J-1", "J-7\\s+类型 J-3"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pages[i + 3].contains(QRegularExpression(QString::fromUtf8(headers[i]))))
            << headers[i];
        EXPECT_TRUE(pages[i + 3].contains(QStringLiteral("地基承载力设计值f="))) << i;
        EXPECT_TRUE(pages[i + 3].contains(QStringLiteral("工程量: 混凝土"))) << i;
    }
    EXPECT_TRUE(pages[5].contains(QStringLiteral("*** J-3 角柱 ***")));

    // 材料汇总: J-1 three times 7.956 m³ and 271.99 kg (the calculation tests' hand
    // figures), every type, the building's total and its steel by diameter.
    const QString summary = pages[1];
    EXPECT_TRUE(summary.contains(QStringLiteral("材料汇总")));
    for (const char* text :
         {"类型", "个数", "单个混凝土(m³)", "合计钢筋(kg)", "含钢量(kg/m³)", "J-1", "J-2", "J-3",
          "7.956", "23.868", "816.0", "合计", "其中直径16mm"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(text))) << text << "\n"
                                                               << summary.toStdString();
    const QRegularExpression totalRow(QStringLiteral("合计\\s+5\\s"));
    EXPECT_TRUE(summary.contains(totalRow)) << summary.toStdString();

    // 钢筋表: each type's marks; J-1's outer bars at 3720 mm, the inner ones cut.
    const QString bars = pages[2];
    for (const char* text : {"钢筋表", "编号", "x1", "x2", "y1", "y2", "直筋 3720", "直筋 3420",
                             "0.9倍边长，交错布置", "合计重量(kg)"})
        EXPECT_TRUE(bars.contains(QString::fromUtf8(text))) << text << "\n" << bars.toStdString();
}

// A footing whose page cannot be drawn (a column 30 km wide at 1:1) is an error
// line of its own; the book is written with the others, and the schedule's row
// of the footing says why it has no page.
TEST_F(LoadTable, FootingWithoutAPageIsAnErrorTheBookGoesOn) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    write(path("absurd.csv"), "name,Bc,Hc,F1\nJ-1,,,2000\nJ-9,30000,30000,1e9\nJ-2,,,1500\n");
    const Outcome r = run({"--loads", "absurd.csv", "--template", kTemplate, "--book", "book.pdf",
                           "--scale", "1", "--schedule", "schedule.csv", "--json", "-"});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    const std::vector<QJsonObject> l = lines(r.out);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_TRUE(l[0]["ok"].toBool());
    EXPECT_FALSE(l[1]["ok"].toBool());
    EXPECT_TRUE(l[1]["error"].toString().startsWith(
        QStringLiteral("荷载表“absurd.csv”第3行：合订计算书中本基础的一页无法绘制：")))
        << l[1]["error"].toString().toStdString();
    EXPECT_TRUE(l[2]["ok"].toBool());
    EXPECT_TRUE(r.err.contains(QStringLiteral("第3行：合订计算书中本基础的一页无法绘制")))
        << r.err.toStdString();
    const QStringList pages = pdfText(path("book.pdf")).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 5); // schedule, 材料汇总, 钢筋表, J-1, J-2
    // The schedule's row of J-9 has no type and says why it has no page.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("J-9")));
    const QString csv = QString::fromUtf8(read(path("schedule.csv")));
    EXPECT_TRUE(
        csv.contains(QStringLiteral("\r\n—,J-9,,,,,,,,,,,,,,荷载表“absurd.csv”第3行：合订计算书中"
                                    "本基础的一页无法绘制：")))
        << csv.toStdString();
}

// The same input gives the same book, whatever the number of threads; project
// files make a book as a table does.
TEST_F(LoadTable, SameBookBytesEveryRun) {
    QByteArray first;
    for (const char* jobs : {"1", "2", "3"}) {
        // The same name in another folder: the document's title is the book's name.
        const QString out = QStringLiteral("%1/book.pdf").arg(jobs);
        ASSERT_TRUE(QDir(dir_.path()).mkpath(jobs));
        const Outcome r =
            run({"--loads", "loads.csv", "--template", kTemplate, "--book", out, "--jobs", jobs});
        EXPECT_EQ(r.status, 1);
        const QByteArray bytes = read(path(out.toUtf8().constData()));
        EXPECT_GT(bytes.size(), 10000);
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << jobs << " jobs";
    }
    const Outcome files = run(
        {"--book", "files.pdf", kTemplate, QStringLiteral(VARIMO_IO_FIXTURES "/six_loads.FDN")});
    EXPECT_EQ(files.status, 0) << files.err.toStdString();
    EXPECT_TRUE(files.out.isEmpty());
    EXPECT_GT(read(path("files.pdf")).size(), 10000);
}

// On a terminal the book phase counts its pages as the design phase counts the
// footings, and wipes its line at the end.
TEST_F(LoadTable, BookPagesCountedOnATerminal) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    p.setChildProcessModifier([slave] { dup2(slave, STDERR_FILENO); });
    p.start(kExe, {"--loads", "loads.csv", "--template", kTemplate, "--book", "book.pdf"});
    ASSERT_TRUE(p.waitForFinished(300000));
    ::close(slave);
    QByteArray shown;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got);
    ::close(master);
    EXPECT_EQ(p.exitCode(), 1);
    const QString text = QString::fromUtf8(shown);
    EXPECT_TRUE(text.contains(QStringLiteral("已设计 7/7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("计算书已写出 8/8 页"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\x1b[K"))) << text.toStdString();
}

} // namespace
