// The DXF file as bytes: its text encoding, the dates in its header, and what a
// failed write leaves. What the drawing holds is read back by dxf_read_test.py.
#include "sheet_fixtures.h"

#include "io/save_file.h"

#include "sheet/dxf_export.h"
#include "sheet/sheet_output.h"

#include "model/design_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DxfText, EncodesWhatWouldReadAsACodeOrBreakTheLine) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"16@150", "16@150"},
        {"kN/m^3", "kN/m^ 3"},                    // a caret is "^ "
        {"a\nb\tc", "a^Jb^Ic"},                   // control characters in caret notation
        {"50% 100%%c", "50% 100%%%%%%c"},         // a run of percent signs: each one "%%%"
        {"\\P", "\\U+005CP"},                     // no backslash code
        {"基础", "\xbb\xf9\xb4\xa1"},             // GB2312
        {"镕", "\xe9\x46"},                       // GBK beyond GB2312
        {"☃", "\\U+2603"},                        // not in GBK
        {"乗", "\\U+4E57"},                       // GBK, but its second byte is "\"
        {"\xf0\x9f\x98\x80", "\\U+D83D\\U+DE00"}, // beyond 16 bits: both halves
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
