// Where the batch tool's outputs go when their path is already something: a
// named pipe is written into and stays a pipe, a link in the sheet folder is that
// sheet's error and the file it points at stays as it was, a link given as the
// book or the schedule stays a link and its target gets the output.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kExe = QStringLiteral(VARIMO_BATCH_EXE);
const QString kInput = QStringLiteral(VARIMO_IO_FIXTURES "/defaults.FDN");

struct PlaceRun {
    int status = -1;
    QString err;
};

PlaceRun runBatch(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
    p.setProcessEnvironment(env);
    p.start(kExe, args);
    PlaceRun r;
    if (!p.waitForStarted() || !p.waitForFinished(300000)) {
        ADD_FAILURE() << "varimo-batch did not run";
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

mode_t modeOf(const QString& path, bool followLinks = true) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    const int r = followLinks ? stat(native.constData(), &st) : lstat(native.constData(), &st);
    return r == 0 ? st.st_mode : 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Place { Fifo, LinkOutOfFolder, LinkToFifo };

struct Output {
    const char* what;
    QStringList args; // "OUT" stands for the output's path, "DIR" for its folder
    const char* name; // the output's file name in DIR
    QByteArray mark;  // what is written holds it
    bool inSheetFolder;
};

// Every output place in every hostile shape.
TEST(OutputPlaces, PipesWrittenIntoLinksInTheSheetFolderRefused) {
    const Output outputs[] = {
        {"book", {"--book", "OUT"}, "book.pdf", "%PDF", false},
        {"schedule", {"--schedule", "OUT"}, "schedule.csv", "\xEF\xBB\xBF", false},
        {"sheet", {"--sheet", "DIR"}, "defaults.pdf", "%PDF", true},
        {"dxf", {"--sheet", "DIR", "--format", "dxf"}, "defaults.dxf", "SECTION", true},
    };
    for (const Output& o : outputs) {
        for (const Place place : {Place::Fifo, Place::LinkOutOfFolder, Place::LinkToFifo}) {
            SCOPED_TRACE(std::string(o.what) + " " + std::to_string(static_cast<int>(place)));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("outside")));
            const QString folder = dir.filePath(QStringLiteral("out"));
            const QString out = folder + '/' + QString::fromUtf8(o.name);
            const QString fifo = dir.filePath(QStringLiteral("outside/pipe"));
            const QString victim = dir.filePath(QStringLiteral("outside/victim.txt"));
            QFile v(victim);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write("victim\n");
            v.close();
            switch (place) {
            case Place::Fifo:
                ASSERT_EQ(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
                break;
            case Place::LinkOutOfFolder:
                ASSERT_TRUE(QFile::link(QStringLiteral("../outside/victim.txt"), out));
                break;
            case Place::LinkToFifo:
                ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
                ASSERT_TRUE(QFile::link(QStringLiteral("../outside/pipe"), out));
                break;
            }
            // A link in the sheet folder is never followed, so no pipe is opened.
            const bool refused = o.inSheetFolder && place != Place::Fifo;
            const bool intoPipe = !refused && place != Place::LinkOutOfFolder;
            QProcess reader;
            if (intoPipe) {
                reader.start(QStringLiteral("cat"), {place == Place::Fifo ? out : fifo});
                ASSERT_TRUE(reader.waitForStarted());
            }
            QStringList args;
            for (const QString& a : o.args)
                args << (a == QLatin1String("OUT") ? out : a == QLatin1String("DIR") ? folder : a);
            const PlaceRun run =
                runBatch(args << QStringLiteral("--json") << QStringLiteral("-") << kInput);
            if (intoPipe) {
                ASSERT_TRUE(reader.waitForFinished(60000));
                EXPECT_TRUE(reader.readAllStandardOutput().contains(o.mark));
            }
            EXPECT_EQ(run.status, refused ? 1 : 0) << run.err.toStdString();
            if (refused) {
                EXPECT_TRUE(run.err.contains(QStringLiteral("符号链接"))) << run.err.toStdString();
                EXPECT_EQ(readAll(victim), "victim\n");
            } else if (place == Place::LinkOutOfFolder) {
                EXPECT_TRUE(readAll(victim).contains(o.mark));
            }
            // Nothing replaced what was there.
            EXPECT_EQ(S_ISFIFO(modeOf(out, false)), place == Place::Fifo);
            EXPECT_EQ(S_ISLNK(modeOf(out, false)), place != Place::Fifo);
            if (place == Place::LinkToFifo) {
                EXPECT_TRUE(S_ISFIFO(modeOf(fifo, false)));
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                             QDir::NoDotAndDotDot),
                      QStringList{QString::fromUtf8(o.name)});
        }
    }
}

// The DXF drawing is made in memory: no temporary file of its own, so a run
// killed while writing it leaves nothing in the temporary folder, and a
// temporary folder that cannot be used does not stop it.
TEST(OutputPlaces, DxfNeedsNoTemporaryFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("missing")));
    p.setProcessEnvironment(env);
    p.start(kExe, {QStringLiteral("--sheet"), dir.path(), QStringLiteral("--format"),
                   QStringLiteral("dxf"), kInput});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("defaults.dxf"))).endsWith("EOF\n"));
}

// A run killed while writing leaves its temporary file beside the output; the
// next run removes those of its outputs and of its sheet folder, and keeps a
// user's files that merely look alike.
TEST(OutputPlaces, StaleTemporariesOfOursGoAtTheNextRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheets = dir.filePath(QStringLiteral("sheets"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sheets")));
    const QStringList stale = {QStringLiteral(".book.pdf.varimo-k1ll3d.tmp"),
                               QStringLiteral(".schedule.csv.varimo-A1b2C3.tmp"),
                               QStringLiteral("sheets/.KZ-9.pdf.varimo-zzzzzz.tmp")};
    const QStringList users = {QStringLiteral("book.pdf.k1ll3d"), QStringLiteral("book.pdf.bak"),
                               QStringLiteral("sheets/KZ-9.pdf.zzzzzz"),
                               QStringLiteral("sheets/.KZ-9.pdf.varimo-zzzzzz.tmp~")};
    for (const QString& name : stale + users) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left\n");
    }
    const PlaceRun run =
        runBatch({QStringLiteral("--book"), dir.filePath(QStringLiteral("book.pdf")),
                  QStringLiteral("--schedule"), dir.filePath(QStringLiteral("schedule.csv")),
                  QStringLiteral("--sheet"), sheets, kInput});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : users)
        EXPECT_EQ(readAll(dir.filePath(name)), "left\n") << name.toStdString();
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("book.pdf"))).startsWith("%PDF"));
}

} // namespace
