// varimo-output-check: the atomic output writer on Windows (run under Wine by
// scripts/test-windows; Linux has tests/io/output_file_test.cpp). In a new folder
// with a Chinese name: new and replaced files, a read-only file and one another
// program holds refused with the old bytes kept, temporary files of a killed run
// removed while those of a live writer (an open handle) and a user's look-alikes
// stay, a cancelled write, a name with backslashes, the NUL device.
// Prints one line per check; exit code 1 if any failed.
#include "io/output_file.h"
#include "io/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int failures = 0;

// UTF-8 out, as the batch tool writes; what went wrong only where it failed.
void check(bool ok, const char* what, const QString& detail = {}) {
    const QByteArray why = ok || detail.isEmpty() ? QByteArray() : " (" + detail.toUtf8() + ')';
    std::printf("%s: %s%s\n", ok ? "ok" : "FAIL", what, why.constData());
    if (!ok)
        ++failures;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir base;
    const QString dir = base.filePath(QStringLiteral("输出 检查"));
    QDir().mkpath(dir);
    const QString sheet = dir + QStringLiteral("/综合楼 KZ-1.pdf");
    QString error;

    // New, then replaced.
    SaveFault fault = SaveWholeFile(sheet, "first", error);
    check(fault == SaveFault::None && bytesOf(sheet) == "first", "a new file with a Chinese name",
          error);
    fault = SaveWholeFile(sheet, "second", error);
    check(fault == SaveFault::None && bytesOf(sheet) == "second" &&
              entries(dir) == QStringList{QStringLiteral("综合楼 KZ-1.pdf")},
          "an existing file replaced, nothing else left", error);

    // Refused before anything is written; the old bytes stay.
    QFile::setPermissions(sheet, QFile::ReadOwner | QFile::ReadUser);
    error.clear();
    fault = SaveWholeFile(sheet, "third", error);
    check(fault == SaveFault::CannotCreate && error == QStringLiteral("已有的文件不可写") &&
              bytesOf(sheet) == "second" && entries(dir).size() == 1,
          "a read-only file refused", error);
    QFile::setPermissions(sheet, QFile::ReadOwner | QFile::WriteOwner);
    {
        // Qt opens files without FILE_SHARE_DELETE, as many viewers do.
        QFile viewer(sheet);
        viewer.open(QIODevice::ReadOnly);
        error.clear();
        fault = SaveWholeFile(sheet, "third", error);
        check(fault == SaveFault::CannotCreate && !error.isEmpty() && bytesOf(sheet) == "second" &&
                  entries(dir).size() == 1,
              "a file another program holds refused", error);
    }

    // Temporary files: a killed run's goes; a live writer's and look-alikes stay.
    const QString book = dir + QStringLiteral("/book.pdf");
    put(dir + '/' + TemporaryNameFor(QStringLiteral("book.pdf"), QStringLiteral("Ab12Cd")),
        "half a book");
    const QStringList kept = {QStringLiteral("book.pdf.Ab12Cd"),
                              QStringLiteral(".book.pdf.varimo-Ab12Cd.tmp.bak"),
                              QStringLiteral(".book.pdf.varimo-Ab12C.tmp"),
                              QStringLiteral(".other.pdf.varimo-Ab12Cd.tmp")};
    for (const QString& name : kept)
        put(dir + '/' + name, name.toUtf8());
    QDir(dir).mkdir(QStringLiteral(".book.pdf.varimo-Dir123.tmp"));
    const QString busy = dir + QStringLiteral("/.book.pdf.varimo-Busy12.tmp");
    put(busy, "being written");
    {
        QFile holder(busy);
        holder.open(QIODevice::ReadOnly);
        fault = SaveWholeFile(book, "the book", error);
    }
    QStringList expected = kept;
    expected << QStringLiteral(".book.pdf.varimo-Busy12.tmp")
             << QStringLiteral(".book.pdf.varimo-Dir123.tmp") << QStringLiteral("book.pdf")
             << QStringLiteral("综合楼 KZ-1.pdf");
    expected.sort();
    check(fault == SaveFault::None && entries(dir) == expected && bytesOf(book) == "the book",
          "a stale temporary file removed, a held one and look-alikes kept",
          entries(dir).join(QLatin1Char('|')));

    // A writer's own temporary file survives another run cleaning the folder
    // (which takes the two of ours nobody holds now: Busy12 and other.pdf's).
    const QString json = dir + QStringLiteral("/结果.json");
    const auto writing = [&] {
        return entries(dir).join(QLatin1Char('|')).contains(QStringLiteral(".结果.json.varimo-"));
    };
    {
        OutputFile out(json);
        const bool opened = out.open(error);
        const int removed = RemoveStaleTemporaries(dir);
        const bool survived = writing();
        const bool wrote = opened && out.write("{}\n", error);
        check(opened && removed == 2 && survived && wrote && out.commit(error) &&
                  bytesOf(json) == "{}\n" && !writing(),
              "a live writer's file not taken for stale", error);
    }
    {
        OutputFile out(json);
        const bool opened = out.open(error);
        out.write("half", error);
        out.cancel();
        check(opened && bytesOf(json) == "{}\n" && !writing(),
              "a cancelled write leaves the old file and no temporary one", error);
    }

    // Backslashes as typed in cmd.exe: the temporary file beside the target.
    const QString typed = QDir::toNativeSeparators(dir + QStringLiteral("/反斜杠.txt"));
    const QStringList before = entries(QDir::currentPath());
    fault = SaveWholeFile(typed, "back", error);
    check(fault == SaveFault::None && bytesOf(dir + QStringLiteral("/反斜杠.txt")) == "back" &&
              entries(QDir::currentPath()) == before,
          "a name with backslashes", error);

    // A long name still gets its temporary file beside it.
    const QString longName = QString(80, QChar(0x57FA)) + QStringLiteral(".pdf");
    fault = SaveWholeFile(dir + '/' + longName, "long", error);
    check(fault == SaveFault::None && bytesOf(dir + '/' + longName) == "long",
          "a long Chinese name", error);

    // The NUL device is written into, not replaced.
    fault = SaveWholeFile(QStringLiteral("NUL"), "nothing", error);
    check(fault == SaveFault::None && entries(QDir::currentPath()) == before, "the NUL device",
          error);

    std::printf("%s\n", failures ? "output check: FAILED" : "output check: all passed");
    return failures ? 1 : 0;
}
