// Temporary files of the atomic writes: one left by a killed run is removed when
// that place is next written, and nothing else is, however much it looks alike.
#include "io/output_file.h"
#include "io/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(OutputTemporaries, AStaleOneOfOursGoesAndEverythingLookingAlikeStays) {
    QTemporaryDir dir;
    const QString stale = TemporaryNameFor(QStringLiteral("book.pdf"), QStringLiteral("Ab12Cd"));
    ASSERT_EQ(stale, QStringLiteral(".book.pdf.varimo-Ab12Cd.tmp"));
    put(dir.filePath(stale), "half a book");
    // A user's files: what Qt's own temporary file would be called, our name
    // with something before or after it, our name for another file, a folder.
    const QStringList kept = {
        QStringLiteral("book.pdf.Ab12Cd"),
        QStringLiteral(".book.pdf.varimo-Ab12Cd.tmp.bak"),
        QStringLiteral("x.book.pdf.varimo-Ab12Cd.tmp"),
        QStringLiteral(".book.pdf.varimo-Ab12C.tmp"),
        QStringLiteral(".book.pdf.varimo-Ab12C-.tmp"),
        QStringLiteral(".other.pdf.varimo-Ab12Cd.tmp"),
    };
    for (const QString& name : kept)
        put(dir.filePath(name), name.toUtf8());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".book.pdf.varimo-Dir123.tmp")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("book.pdf.Ab12Cd")),
                            dir.filePath(QStringLiteral(".book.pdf.varimo-Link12.tmp"))));
    // One being written by another run: it holds the lock.
    const QString busy = dir.filePath(QStringLiteral(".book.pdf.varimo-Busy12.tmp"));
    put(busy, "being written");
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX | LOCK_NB), 0);

    QString error;
    ASSERT_EQ(SaveWholeFile(dir.filePath(QStringLiteral("book.pdf")), "the book", error),
              SaveFault::None)
        << error.toStdString();
    ::close(busyFd);

    QStringList expected = kept;
    expected << QStringLiteral(".book.pdf.varimo-Busy12.tmp")
             << QStringLiteral(".book.pdf.varimo-Dir123.tmp")
             << QStringLiteral(".book.pdf.varimo-Link12.tmp") << QStringLiteral("book.pdf");
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    for (const QString& name : kept) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), name.toUtf8());
    }
}

TEST(OutputTemporaries, CleaningAFolderTakesEveryStaleOneOfOursOnly) {
    QTemporaryDir dir;
    const QStringList ours = {
        TemporaryNameFor(QStringLiteral("KZ-1.pdf"), QStringLiteral("aaaaaa")),
        TemporaryNameFor(QStringLiteral("综合楼 KZ-2.svg"), QStringLiteral("Z9z9Z9"))};
    const QStringList users = {QStringLiteral("KZ-1.pdf.aaaaaa"), QStringLiteral("KZ-1.pdf"),
                               QStringLiteral(".varimo-aaaaaa.tmp")};
    for (const QString& name : ours + users)
        put(dir.filePath(name), "x");
    EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 2);
    QStringList expected = users;
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
}

// A name at the limit of one file name still gets a temporary file of its own
// beside it, and the file in place keeps the permissions of the one it replaces.
TEST(OutputTemporaries, LongNamesAndPermissions) {
    QTemporaryDir dir;
    const QString longName = QString(80, QChar(0x57FA)) + QStringLiteral(".pdf"); // 244 bytes
    const QString path = dir.filePath(longName);
    put(path, "old");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString error;
    ASSERT_EQ(SaveWholeFile(path, "new", error), SaveFault::None) << error.toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList{longName});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    const QString temporary = TemporaryNameFor(longName, QStringLiteral("abcdef"));
    EXPECT_LE(QFile::encodeName(temporary).size(), 255);
    EXPECT_TRUE(temporary.startsWith(QLatin1Char('.')));
    EXPECT_TRUE(temporary.endsWith(QStringLiteral(".varimo-abcdef.tmp")));
}

} // namespace
