// The DXF file as bytes: its text encoding, the dates in its header, and what a
// failed write leaves. What the drawing holds is read back by dxf_read_test.py.
#include "sheet_fixtures.h"

#include "io/save_file.h"

#include "sheet/dxf_export.h"
#include "sheet/dxf_memory_writer.h"
#include "sheet/sheet_output.h"

#include "model/design_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(DxfText, EncodesWhatWouldReadAsACodeOrBreakTheLine) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"16@150", "16@150"},
        {"kN/m^3", "kN/m^ 3"},                        // a caret is "^ "
        {"a\nb\tc", "a^Jb^Ic"},                       // control characters in caret notation
        {"50% 100%%c", "50% 100%%%%%%c"},             // a run of percent signs: each one "%%%"
        {"\\P", "\\U+005CP"},                         // no backslash code
        {"基础", "\xbb\xf9\xb4\xa1"},                 // GB2312
        {"镕", "\xe9\x46"},                           // GBK beyond GB2312
        {"☃", "\\U+2603"},                            // not in GBK
        {"乗", "\\U+4E57"},                           // GBK, but its second byte is "\"
        {"\xf0\x9f\x98\x80", "\\U+D83D\\U+DE00"},     // beyond 16 bits: both halves
        {"J\xff-1", "J\\U+FFFD-1"},                   // not UTF-8: the replacement character
        {"\xed\xa0\x80", "\\U+FFFD\\U+FFFD\\U+FFFD"}, // a surrogate in UTF-8 is no character
    };
    for (const auto& c : cases)
        EXPECT_EQ(DxfText(c.text), c.bytes) << c.text;

    // A very long name is cut to a length every reader takes, between characters.
    std::string name = "J";
    for (int i = 0; i < 600; ++i)
        name += "基";
    const std::string cut = DxfText(name);
    EXPECT_EQ(cut.size(), 999u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "\xbb\xf9");
}

// What dxflib's own file writer prints for a real: "%.16f" with the zeros at the
// end cut to one after the point.
std::string printedReal(double v) {
    char str[512];
    std::snprintf(str, sizeof str, "%.16f", v);
    std::size_t length = std::strlen(str);
    if (const char* dot = std::strchr(str, '.')) {
        const auto keep = static_cast<std::size_t>(dot - str) + 2;
        while (length > keep && str[length - 1] == '0')
            --length;
    }
    return std::string(str, length);
}

std::string writtenReal(double v) {
    DxfMemoryWriter w(DL_Codes::AC1015);
    w.dxfReal(10, v);
    return w.takeBytes().toStdString();
}

TEST(DxfMemoryWriter, WritesRealsAsPrintfDoes) {
    const double cases[] = {
        0.0,
        -0.0,
        1.0,
        0.1,
        12150.0423429781239975,
        0x1p-17,              // 17 decimals ending in 5: a tie, to the even digit
        0x1.8p-16,            // a tie rounding up
        0.99999999999999999,  // rounds up into the whole part
        0x1.fffffffffffffp-1, // the largest double below 1
        -1e-20,               // negative, rounds to zero: "-0.0"
        0x1p-1074,            // the smallest subnormal
        1e12,
        0x1.fffffffffffffp62,
        0x1p63,
        1e300, // the last two beyond 64-bit integers
        std::numeric_limits<double>::infinity(),
    };
    for (const double v : cases)
        for (const double signed_ : {v, -v})
            EXPECT_EQ(writtenReal(signed_), " 10\n" + printedReal(signed_) + "\n") << signed_;

    // Drawing-sized values, halves of every order and random bit patterns.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mm(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        const double values[] = {mm(random), std::ldexp(static_cast<double>(i), -(i % 70)),
                                 std::bit_cast<double>(random())};
        for (const double v : values) {
            if (std::isfinite(v)) {
                ASSERT_EQ(writtenReal(v), " 10\n" + printedReal(v) + "\n") << v;
            }
        }
    }
}

TEST(DxfMemoryWriter, PadsGroupCodesAndWritesHandlesInUpperCaseHex) {
    DxfMemoryWriter w(DL_Codes::AC1015);
    w.dxfInt(5, -12);
    w.dxfInt(70, 0);
    w.dxfString(100, "AcDbEntity");
    w.dxfString(1071, std::string());
    w.dxfHex(5, 0xA8);
    w.dxfHex(330, 0);
    EXPECT_EQ(w.takeBytes(), "  5\n-12\n 70\n0\n100\nAcDbEntity\n1071\n\n  5\nA8\n330\n0\n");
}

class DxfFile : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    SheetState state;
    TBaseRec rec = FormDefaultsDesign();
};

TEST_F(DxfFile, SameBytesUnderSourceDateEpochWithItsDatesInTheHeader) {
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const QByteArray first = FootingDxfBytes(state, Finished(rec), FormDefaultsInputs());
    const QByteArray second = FootingDxfBytes(state, Finished(rec), FormDefaultsInputs());
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(first, second);
    // 2023-11-14 22:13:20 UTC as a Julian day.
    for (const char* name : {"$TDCREATE", "$TDUPDATE", "$TDUCREATE", "$TDUUPDATE"})
        EXPECT_TRUE(first.contains(QByteArray(name) + "\n 40\n2460263.42592592")) << name;
    EXPECT_TRUE(first.contains("$ACADVER\n  1\nAC1015\n"));
    EXPECT_TRUE(first.endsWith("  0\nEOF\n"));
}

TEST_F(DxfFile, AFailedWriteNamesThePathAndLeavesNoFile) {
    const QString missing = dir.filePath(QStringLiteral("no such folder/J-1.dxf"));
    try {
        SaveOutputFile(missing,
                       SheetBytes(SheetFormat::Dxf, state, Finished(rec), FormDefaultsInputs()),
                       SheetWriteFailure(SheetFormat::Dxf));
        FAIL() << "no error";
    } catch (const DesignError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DxfFile, ADrawingThatCannotBeMadeKeepsTheOldFile) {
    const QString path = dir.filePath(QStringLiteral("J-1.dxf"));
    SaveOutputFile(path, SheetBytes(SheetFormat::Dxf, state, Finished(rec), FormDefaultsInputs()),
                   SheetWriteFailure(SheetFormat::Dxf));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    rec.BaseStep = 0;
    EXPECT_THROW(SaveOutputFile(
                     path, SheetBytes(SheetFormat::Dxf, state, Finished(rec), FormDefaultsInputs()),
                     SheetWriteFailure(SheetFormat::Dxf)),
                 DesignError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"J-1.dxf"});
}

} // namespace
