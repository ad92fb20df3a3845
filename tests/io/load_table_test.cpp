// The load table of varimo-batch: CSV fields, encodings, the header, rows with
// faults among good ones, and a row typed into the template's form.
#include "io/csv_text.h"
#include "io/load_table.h"
#include "io/project_error.h"
#include "model/form_texts.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> fieldsOf(const std::vector<CsvRecord>& records) {
    std::vector<Fields> out;
    for (const CsvRecord& r : records) {
        Fields f;
        for (const QString& s : r.fields)
            f.push_back(s.toStdString());
        out.push_back(f);
    }
    return out;
}

std::vector<int> linesOf(const std::vector<CsvRecord>& records) {
    std::vector<int> out;
    for (const CsvRecord& r : records)
        out.push_back(r.line);
    return out;
}

TEST(Csv, QuotedFieldsLineEndsAndLineNumbers) {
    const QString text = QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                        "\"two\r\nlines\",x\"y\n"
                                        "\n"
                                        "last,,\rend");
    const auto records = ParseCsv(text);
    EXPECT_EQ(
        fieldsOf(records),
        (std::vector<Fields>{
            {"a", "b,c", "say \"hi\""}, {"two\nlines", "x\"y"}, {""}, {"last", "", ""}, {"end"}}));
    EXPECT_EQ(linesOf(records), (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(Csv, UnclosedQuoteNamesItsLine) {
    try {
        ParseCsv(QStringLiteral("a,b\n1,2\n3,\"open\n4,5\n"));
        FAIL() << "no error";
    } catch (const ProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("第3行"), std::string::npos) << e.what();
    }
}

TEST(Csv, WrittenFieldsReadBack) {
    const std::vector<QStringList> records = {
        {QStringLiteral("类型"), QStringLiteral("J-1, J-2"), QStringLiteral("a \"b\"")},
        {QStringLiteral(" lead"), QStringLiteral("two\nlines"), QString()}};
    const QByteArray bytes = CsvUtf8WithBom(records);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const auto back = ParseCsv(QString::fromUtf8(bytes.sliced(3)));
    ASSERT_EQ(back.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(back[i].fields, records[i]) << i;
}

// Texts a spreadsheet would run as formulas are written with a leading "'";
// numbers, negative ones included, stay numbers.
TEST(Csv, FormulaLikeTextIsGuarded) {
    const struct {
        QString cell;
        QString written;
    } cases[] = {
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("+86 KZ"), QStringLiteral("'+86 KZ")},
        {QStringLiteral("-KZ"), QStringLiteral("'-KZ")},
        {QStringLiteral("\tKZ"), QStringLiteral("'\tKZ")},
        {QStringLiteral("\rKZ"), QStringLiteral("\"'\rKZ\"")},
        {QStringLiteral("-34"), QStringLiteral("-34")},
        {QStringLiteral("+0.961"), QStringLiteral("+0.961")},
        {QStringLiteral("0.961"), QStringLiteral("0.961")},
        {QStringLiteral("KZ=1"), QStringLiteral("KZ=1")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = CsvUtf8WithBom({{c.cell}});
        EXPECT_EQ(QString::fromUtf8(bytes.sliced(3)), c.written + QStringLiteral("\r\n"))
            << c.cell.toStdString();
    }
}

const char* const kGoodTable = "name,Bc,Hc,F1,Mx1,My1,Qx1,Qy1,F2,Mx2,My2,Qx2,Qy2\r\n"
                               "综合楼 J-1,0.5,0.45,2000,100,100,22,-34,,,,,\r\n"
                               "J-2,,,1500,0,0,0,0,1800,-50,20,,\r\n"
                               ",,,,,,,,,,,,\r\n"
                               "\"J-3, 角柱\",0.6,0.4,-900,10,,,,,,,,\r\n";

TEST(LoadTable, GoodRowsInEveryEncoding) {
    const QByteArray utf8(kGoodTable);
    // "综合楼" in GBK, written out byte by byte.
    QByteArray gbk = utf8;
    gbk.replace(QByteArray("综合楼"), QByteArray("\xD7\xDB\xBA\xCF\xC2\xA5"));
    gbk.replace(QByteArray("角柱"), QByteArray("\xBD\xC7\xD6\xF9"));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* encoding;
    } cases[] = {{"UTF-8", utf8, "UTF-8"},
                 {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + utf8, "UTF-8"},
                 {"GBK", gbk, "GBK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadTable t = ParseLoadTable(c.bytes, QStringLiteral("loads.csv"));
        EXPECT_EQ(t.encoding, c.encoding);
        ASSERT_EQ(t.rows.size(), 3u); // the all-empty line is left out
        for (const LoadTableRow& r : t.rows)
            EXPECT_EQ(r.error, "") << r.line;
        const LoadTableRow& a = t.rows[0];
        EXPECT_EQ(a.line, 2);
        EXPECT_EQ(a.name, "综合楼 J-1");
        EXPECT_EQ(a.Bc, "0.5");
        EXPECT_EQ(a.Hc, "0.45");
        ASSERT_EQ(a.loads.size(), 1u);
        EXPECT_EQ(a.loads[0], (std::array<std::string, 5>{"2000", "100", "100", "22", "-34"}));
        const LoadTableRow& b = t.rows[1];
        EXPECT_EQ(b.Bc, "");
        ASSERT_EQ(b.loads.size(), 2u);
        EXPECT_EQ(b.loads[1], (std::array<std::string, 5>{"1800", "-50", "20", "", ""}));
        const LoadTableRow& c3 = t.rows[2];
        EXPECT_EQ(c3.line, 5);
        EXPECT_EQ(c3.name, "J-3, 角柱");
        EXPECT_EQ(c3.loads[0], (std::array<std::string, 5>{"-900", "10", "", "", ""}));
    }
}

// A faulty row carries its message (line and column); the rows around it go on.
TEST(LoadTable, BadRowsAmongGoodOnes) {
    const QByteArray bytes = "Name,F1,mx1,F2,Mx2\n"
                             "J-1,1000,10,,\n"
                             "J-2,1O00,10,,\n"
                             "J-3,,10,,\n"
                             "J-4,1000,,,5\n"
                             "J-5,1000,x,,\n"
                             ",1000,,,\n"
                             "J-7,1000,,,,,9\n"
                             "J-8,800,1,900,2\n"
                             "J-9,1000,100,5,,\n"
                             "J-10,1000\n";
    const LoadTable t = ParseLoadTable(bytes, QStringLiteral("t.csv"));
    const std::vector<std::string> expected = {
        "",
        "荷载表“t.csv”第3行：“F1”列的“1O00”不是数字。",
        "荷载表“t.csv”第4行：“F1”为空：至少要有一组荷载。",
        "荷载表“t.csv”第5行：第2组荷载的F2为空，后面的“Mx2”却有值“5”（F为空的一组结束荷载）。",
        "荷载表“t.csv”第6行：“mx1”列的“x”不是数字。",
        "荷载表“t.csv”第7行：name列（基础名称）为空。",
        "荷载表“t.csv”第8行：有7个值，表头只有5列（小数点须用“.”而不是“,”）。",
        "",
        "荷载表“t.csv”第10行：有6个值，表头只有5列（小数点须用“.”而不是“,”）。",
        "荷载表“t.csv”第11行：只有2个值，表头有5列：空的值也须用逗号隔开。"};
    ASSERT_EQ(t.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(t.rows[i].error, expected[i]) << i;
    EXPECT_EQ(t.rows[7].loads.size(), 2u);
}

// A decimal comma adds a field: the row is refused, not read with every value
// after it one column to the right (My1 = 5, … and an invented F2 = 34).
TEST(LoadTable, DecimalCommaIsTheRowsError) {
    const QByteArray bytes = "name,Bc,Hc,F1,Mx1,My1,Qx1,Qy1,F2,Mx2,My2,Qx2,Qy2\r\n"
                             "KZ-1,,,2000,100,5,5,22,-34,,,,,\r\n";
    const LoadTable t = ParseLoadTable(bytes, QStringLiteral("t.csv"));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].error,
              "荷载表“t.csv”第2行：有14个值，表头只有13列（小数点须用“.”而不是“,”）。");
    EXPECT_TRUE(t.rows[0].loads.empty());
}

// Tables that cannot be used at all: the message names the file and the fault.
TEST(LoadTable, UnusableTables) {
    const struct {
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"", "是空的"},
        {"name,F1\n", "没有数据行"},
        {"name,F1,Mx 1\nJ-1,1,2\n", "列名“Mx 1”不认识"},
        {"name,F1,F1\nJ-1,1,2\n", "“F1”出现了两次"},
        {"F1,Mx1\n1,2\n", "没有name列"},
        {"name,Mx1\nJ-1,2\n", "没有F1列"},
        {"name,F1,Mx2\nJ-1,1,2\n", "有Mx2列却没有F2列"},
        {"name,F1,F3\nJ-1,1,2\n", "有F3列却没有F2列"},
        {"name;F1\nJ-1;1\n", "英文逗号"},
        {"name,F1\n\"J-1,1\n", "第2行的引号没有结束"},
        {QByteArray("\xFF\xFEn\0a\0", 6), "UTF-16"},
        {"name,F1\nJ\xFE\x7F,1\n", "既不是UTF-8编码也不是GBK编码"},
        // UTF-8 but for one Latin-1 byte: as GBK every name would be garbled.
        {"name,F1\n综合楼KZ-1,1\nKZ-2\xE9Z,2\n", "第3行有不是UTF-8的字节（0xe9）"},
        {"\xEF\xBB\xBFname,F1\r\n综合楼KZ-1,1\r\n\r\nKZ-2\xB5m,2\r\n",
         "第4行有不是UTF-8的字节（0xb5）"},
    };
    for (const auto& c : cases) {
        try {
            ParseLoadTable(c.bytes, QStringLiteral("x.csv"));
            ADD_FAILURE() << "no error for " << c.bytes.toStdString();
        } catch (const ProjectFileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("荷载表“x.csv”"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// Files that are no table are refused unread, by what they are (a named pipe
// would make the run wait for a writer), naming the file.
TEST(LoadTable, MissingFileOrNoFileNamesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("zero.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    QFile bigFile(big);
    ASSERT_TRUE(bigFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(bigFile.resize(kLoadTableMaxBytes + 1));
    bigFile.close();
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("/nonexistent/loads.csv"), "无法打开"},
        {dir.path(), "不是普通文件（是目录），未读取。"},
        {pipe, "不是普通文件（是命名管道），未读取。"},
        {device, "不是普通文件（是字符设备），未读取。"},
        {big, "大于16 MiB，未读取。"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            ReadLoadTable(path);
            ADD_FAILURE() << "no error";
        } catch (const ProjectFileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("荷载表“" + path.toStdString() + "”"), std::string::npos) << what;
            EXPECT_NE(what.find(says), std::string::npos) << what;
        }
    }
}

// The row's texts go into the boxes the project file would fill; the capture
// then reads them like typed input.
TEST(LoadTable, RowTypedIntoTheTemplateForm) {
    const LoadTable t = ParseLoadTable(QByteArray(kGoodTable), QStringLiteral("loads.csv"));
    FormTexts templ;
    templ.BcEdit = "0.70";
    templ.HcEdit = "0.60";
    templ.LoadNumEdit = "3";
    templ.LoadGrid[2] = {"1", "2", "3", "4", "5"};

    const FormTexts a = LoadRowForm(templ, t.rows[0]);
    EXPECT_EQ(a.BaseNameEdit, "综合楼 J-1");
    EXPECT_EQ(a.BcEdit, "0.5");
    EXPECT_EQ(a.fkEdit, templ.fkEdit);
    TBaseRec rec;
    CaptureForm(a, rec);
    EXPECT_EQ(static_cast<int>(rec.Loads.size()), 1);
    EXPECT_EQ(rec.Hc, 0.45);
    EXPECT_EQ(rec.Loads[0].Qy, -34);

    TBaseRec rec2;
    CaptureForm(LoadRowForm(templ, t.rows[1]), rec2);
    EXPECT_EQ(rec2.Bc, 0.7); // empty: the template's column
    EXPECT_EQ(rec2.Hc, 0.6);
    EXPECT_EQ(static_cast<int>(rec2.Loads.size()), 2);
    EXPECT_EQ(rec2.Loads[1].Mx, -50);
    EXPECT_EQ(rec2.Loads[1].Qx, 0); // an empty cell reads as 0, as an empty box does

    TBaseRec rec3;
    CaptureForm(LoadRowForm(templ, t.rows[2]), rec3);
    EXPECT_EQ(rec3.Loads[0].F, 900); // axial forces made positive
}

// Load cases as columns (F_D … Qy_Ey, any case): no set is needed; an empty
// case is not given; the capture of a GB 55003-2021 template reads them.
TEST(LoadTable, LoadCaseColumns) {
    const QByteArray table = "name,F_D,Mx_D,My_D,Qx_D,Qy_D,f_l,MY_L,F_Wx,Mx_Wx,Qx_Wx,F_Ey,My_Ey\r\n"
                             "J-1,1200,60,-90,15,9,400,30,,150,25,,\r\n"
                             "J-2,1000,,,,,,,,,,0,-220\r\n"
                             "J-3,1000,x,,,,,,,,,,\r\n";
    const LoadTable t = ParseLoadTable(table, QStringLiteral("cases.csv"));
    ASSERT_EQ(t.rows.size(), 3u);
    const LoadTableRow& a = t.rows[0];
    EXPECT_EQ(a.error, "");
    EXPECT_TRUE(a.hasCases);
    EXPECT_TRUE(a.loads.empty());
    EXPECT_EQ(a.cases[0], (std::array<std::string, 5>{"1200", "60", "-90", "15", "9"}));
    EXPECT_EQ(a.cases[1], (std::array<std::string, 5>{"400", "", "30", "", ""}));
    EXPECT_EQ(a.cases[2], (std::array<std::string, 5>{"", "150", "", "25", ""}));
    EXPECT_NE(t.rows[2].error.find("“Mx_D”列的“x”不是数字"), std::string::npos) << t.rows[2].error;

    FormTexts templ;
    templ.CodeBox = CodeEdition::Gb55003_2021;
    templ.CStr = 1;
    templ.SteelStr = 1;
    TBaseRec rec;
    CaptureForm(LoadRowForm(templ, a), rec);
    ASSERT_TRUE(rec.Cases[LoadCaseId::D] && rec.Cases[LoadCaseId::L] && rec.Cases[LoadCaseId::Wx]);
    EXPECT_EQ(rec.Cases[LoadCaseId::D]->My, -90);
    EXPECT_EQ(rec.Cases[LoadCaseId::L]->My, 30);
    EXPECT_EQ(rec.Cases[LoadCaseId::Wx]->Qx, 25);
    EXPECT_FALSE(rec.Cases[LoadCaseId::Wy]);
    EXPECT_FALSE(rec.Cases[LoadCaseId::Ey]);
    TBaseRec rec2;
    CaptureForm(LoadRowForm(templ, t.rows[1]), rec2);
    ASSERT_TRUE(rec2.Cases[LoadCaseId::Ey]);
    EXPECT_EQ(rec2.Cases[LoadCaseId::Ey]->My, -220);
    EXPECT_FALSE(rec2.Cases[LoadCaseId::L]);

    // A case column with a name of no case, or given twice, is the table's fault.
    for (const char* header : {"name,F_D,F_W\nJ-1,1,2\n", "name,F_D,f_d\nJ-1,1,2\n"}) {
        EXPECT_THROW(ParseLoadTable(QByteArray(header), QStringLiteral("x.csv")), ProjectFileError)
            << header;
    }
}

} // namespace
