// Damaged project files: every fault is found before anything is applied, and
// named with its line; the accepted line ends and the size limit.
#include "io/project_reader.h"
#include "io/project_writer.h"
#include "io_test_support.h"

#include <vector>

namespace {

struct Damage {
    const char* what;
    QByteArray file;
    int line;
    const char* says;
};

// Each file is refused, with its line and a message that says what and where.
void expectDamage(const std::vector<Damage>& rows) {
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.what);
        const ProjectReadResult r = DecodeProject(row.file);
        ASSERT_EQ(r.outcome, ProjectOutcome::Error);
        EXPECT_EQ(r.line, row.line);
        EXPECT_NE(r.message.find("项目文件"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(row.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("文件未打开"), std::string::npos) << r.message;
    }
}

TEST(ProjectDamage, EveryFaultGivesAMessageWithItsLine) {
    const QByteArray defaults = Fixture("defaults.FDN");
    const std::vector<Damage> rows = {
        {"letter O for zero", Fixture("damaged_load.FDN"), 7, "“1OO.00”不是数字"},
        {"word for a force", DefaultsWith(7, "2000.00 abc 100.00 22.00 -34.00"), 7,
         "“abc”不是数字（应为第1组荷载Mxi）"},
        {"decimal comma", DefaultsWith(5, "11 150,00 0.00 1.00 18.00 18.00 1.00"), 5, "不是数字"},
        {"infinity", DefaultsWith(8, "inf 1 0.40 0.40"), 8, "“inf”不是数字"},
        {"not a number", DefaultsWith(8, "nan 1 0.40 0.40"), 8, "“nan”不是数字"},
        {"overflowing exponent", DefaultsWith(8, "1e999 1 0.40 0.40"), 8, "不是数字"},
        {"beyond the value limit", DefaultsWith(7, "2e9 100.00 100.00 22.00 -34.00"), 7,
         "超出允许范围"},
        {"load count 7", DefaultsWith(6, "7 1.00 20.00"), 6, "荷载组数为7，应为1到6"},
        {"load count 0", DefaultsWith(6, "0 1.00 20.00"), 6, "荷载组数为0，应为1到6"},
        {"load count not whole", DefaultsWith(6, "1.5 1.00 20.00"), 6, "“1.5”不是整数"},
        {"step count 7", DefaultsWith(8, "1.00 7 0.40 0.40"), 8, "基础阶数为7，应为1到6"},
        {"step count 0", DefaultsWith(8, "1.00 0 0.40 0.40"), 8, "基础阶数为0"},
        {"concrete position 12", DefaultsWith(3, "12"), 3, "砼强度等级的列表序号为12，应为0到11"},
        {"concrete position -1", DefaultsWith(3, "-1"), 3, "为-1"},
        {"steel position 7", DefaultsWith(4, "7 0.05"), 4, "钢筋种类的列表序号为7，应为0到6"},
        {"soil position 12", DefaultsWith(5, "12 150.00 0.00 1.00 18.00 18.00 1.00"), 5,
         "基底下土类的列表序号为12"},
        {"free concrete without ft", DefaultsWith(3, "11 15.00"), 3, "缺少ft的数值"},
        {"empty option line", DefaultsWith(11, ""), 11, "缺少钢筋最小直径的数值"},
        {"short load line", DefaultsWith(7, "2000.00 100.00 100.00 22.00"), 7,
         "缺少第1组荷载Qyi的数值"},
        {"bar spacing too large", DefaultsWith(11, "12 99999999999 150 0.15 1.00 50"), 11,
         "不是整数"},
        // A whole number within int but beyond the value limit names its line too.
        {"bar diameter beyond the value limit", DefaultsWith(11, "1500000000 25 150 0.15 1.00 50"),
         11, "为1500000000，应为"},
        {"bar spacing beyond the value limit", DefaultsWith(11, "12 2147483647 150 0.15 1.00 50"),
         11, "为2147483647，应为"},
        {"two load sets, one line", DefaultsWith(6, "2 1.00 20.00"), 8, "缺少第2组荷载Qyi"},
        {"ends after the sizing line", defaults.left(defaults.indexOf("TRUE") + 6), 10,
         "在第10行（模数与放大系数）之前就结束了"},
        {"header only", kHeaderGb + "\r\n", 2, "在第2行（基础编号）之前就结束了"},
        {"name not GBK", FileWithLines({"2"}, "J-\xFF\xFF"), 2, "不是GB2312（GBK）编码"},
        {"name cut in a character", FileWithLines({"2"}, "J-\xB9"), 2, "不是GB2312（GBK）编码"},
        {"control character in the name", FileWithLines({"2"}, "J-\x01"), 2, "控制字符"},
        {"GB 50007-2011 file, fak not a number",
         DefaultsWith(5, "11 150.0x 0.00 1.00 18.00 18.00 1.00") + "GB50007-2011 1.35\r\n", 5,
         "应为地基承载力特征值fak"},
    };
    expectDamage(rows);
}

TEST(ProjectDamage, AnyLineEndIsRead) {
    const QByteArray crlf = Fixture("six_loads.FDN");
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    QByteArray mixed = crlf;
    mixed.replace("FALSE\r\n", "FALSE\n").replace("\r\n6 1.80", "\r6 1.80");
    const QByteArray unended = crlf.chopped(2);
    for (const QByteArray& file : {lf, cr, mixed, unended}) {
        const ProjectReadResult r = DecodeProject(file);
        ASSERT_EQ(r.outcome, ProjectOutcome::Loaded) << r.message;
        EXPECT_EQ(EncodeProject(r.data), crlf);
    }
}

TEST(ProjectDamage, BlanksAndWhatFollowsTheValuesAreSkipped) {
    const QByteArray file = DefaultsWith(7, " \t2000.00  100.00\t100.00 22.00 -34.00  comment");
    const ProjectReadResult r = DecodeProject(file + "  \r\n\r\n");
    ASSERT_EQ(r.outcome, ProjectOutcome::Loaded) << r.message;
    EXPECT_EQ(EncodeProject(r.data), Fixture("defaults.FDN"));
}

// After the last line only the tagged lines may follow (blank lines aside),
// each once, with the values they hold.
TEST(ProjectDamage, TextAfterTheLastLineIsDamage) {
    const QByteArray defaults = Fixture("defaults.FDN");
    const std::vector<Damage> rows = {
        {"a comment line", defaults + "trailing line\r\n", 12, "不是设计规范行"},
        {"another edition", defaults + "GBJ7-89 1.00\r\n", 12, "不是设计规范行"},
        {"edition without factor", defaults + "GB50007-2011\r\n", 12, "缺少荷载分项系数的数值"},
        {"factor not a number", defaults + "GB50007-2011 abc\r\n", 12, "“abc”不是数字"},
        {"more after the factor", defaults + "GB50007-2011 1.35 x\r\n", 12, "多余的内容"},
        {"a line after the edition", defaults + "GB50007-2011 1.35\r\n\r\nx\r\n", 14,
         "项目数据结束之后还有内容"},
        {"GBJ concrete position in a GB file", DefaultsWith(3, "10") + "GB50007-2011 1.35\r\n", 3,
         "应为0到9"},
        {"GBJ steel position in a GB file", DefaultsWith(4, "5 0.05") + "GB50007-2011 1.35\r\n", 4,
         "应为0到4"},
        {"an earlier fault is named first", DefaultsWith(7, "x 1 1 1 1") + "junk\r\n", 7,
         "“x”不是数字"},
        {"steps for two steps in a one-step file", defaults + "STEPS 2 2 0.6 1 1 0.3\r\n", 12,
         "应有3个基础各阶尺寸"},
        {"a step size not a number", defaults + "STEPS 2 2 O.6\r\n", 12, "“O.6”不是数字"},
        {"steps twice", defaults + "STEPS 2 2 0.6\r\nSTEPS 2 2 0.6\r\n", 13, "重复"},
        {"range with one height", defaults + "HSRANGE 450.0\r\n", 12, "缺少放阶最小高度的数值"},
        {"more after the range", defaults + "HSRANGE 450.0 300.0 1\r\n", 12, "多余的内容"},
        // A mistyped tag: the message names every line that may follow the last.
        {"an unknown tag names the column grade's line", defaults + "COLUMN_GRADE 30\r\n", 12,
         "“COLUMN-GRADE 柱混凝土强度等级”"},
        {"an unknown tag names the blinding's line", defaults + "BLINDNG 0\r\n", 12,
         "“BLINDING 有垫层”"},
    };
    expectDamage(rows);
    const ProjectReadResult gb = DecodeProject(defaults + "GB50007-2011 1.35\r\n \r\n");
    ASSERT_EQ(gb.outcome, ProjectOutcome::Loaded) << gb.message;
    EXPECT_EQ(gb.data.code, CodeEdition::Gb50007_2011);
    EXPECT_EQ(gb.data[&FormTexts::LoadFactorEdit].value, 1.35);
    // The tagged lines in any order.
    const ProjectReadResult all = DecodeProject(
        defaults + "HSRANGE 450.0 250.0\r\nSTEPS 2.4 2.2 0.6\r\nGB50007-2011 1.35\r\n");
    ASSERT_EQ(all.outcome, ProjectOutcome::Loaded) << all.message;
    EXPECT_EQ(all.data.code, CodeEdition::Gb50007_2011);
    EXPECT_TRUE(all.data.hasHandSteps);
    EXPECT_EQ(all.data.handSteps[0][1].value, 2.2);
    EXPECT_EQ(all.data[&FormTexts::HsMinBox].value, 250.0);
}

TEST(ProjectDamage, FilesAbove64KiBAreRefused) {
    QByteArray file = Fixture("defaults.FDN");
    file += QByteArray(kProjectFileMaxBytes - file.size(), ' ');
    EXPECT_EQ(DecodeProject(file).outcome, ProjectOutcome::Loaded);
    file += ' ';
    const ProjectReadResult r = DecodeProject(file);
    ASSERT_EQ(r.outcome, ProjectOutcome::Error);
    EXPECT_EQ(r.line, 0);
    EXPECT_NE(r.message.find("64 KiB"), std::string::npos) << r.message;
}

} // namespace
