// Project files on disk: reading within the size limit, and Save that never
// leaves a half-written file or spoils an earlier one.
#include "io/project_error.h"
#include "io/project_file.h"
#include "io_test_support.h"
#include "model/design_error.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ProjectFiles : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files); }
    QTemporaryDir dir;
};

TEST_F(ProjectFiles, SaveThenLoad) {
    TBaseRec rec;
    SaveProject(path("J-1.FDN"), FormTexts{}, rec);
    EXPECT_EQ(Contents(path("J-1.FDN")), Fixture("defaults.FDN"));
    const ProjectReadResult r = LoadProjectFile(path("J-1.FDN"));
    EXPECT_EQ(r.outcome, ProjectOutcome::Loaded) << r.message;
    EXPECT_EQ(r.data.BaseName, "XX工程 J-1");
}

// A named pipe would block the open until some writer came; a device or a
// socket is no project file either. All are refused by what they are.
TEST_F(ProjectFiles, UnreadableFilesAreErrors) {
    Put(path("big.FDN"), Fixture("defaults.FDN") + QByteArray(kProjectFileMaxBytes, ' '));
    QDir(dir.path()).mkdir("folder.FDN");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.FDN")).constData(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket.FDN"));
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(),
                static_cast<std::size_t>(socketPath.size()));
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.FDN")));
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"missing.FDN", "无法打开项目文件"},        {"folder.FDN", "不是普通文件（是目录）"},
        {"pipe.FDN", "不是普通文件（是命名管道）"}, {"socket.FDN", "不是普通文件（是套接字）"},
        {"zero.FDN", "不是普通文件（是字符设备）"}, {"big.FDN", "大于64 KiB"},
    };
    for (const auto& [name, says] : rows) {
        SCOPED_TRACE(name);
        const ProjectReadResult r = LoadProjectFile(path(name));
        ASSERT_EQ(r.outcome, ProjectOutcome::Error);
        EXPECT_NE(r.message.find(says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(name), std::string::npos) << r.message;
    }
    close(sock);
}

TEST_F(ProjectFiles, WriteIntoMissingFolderFailsAndCreatesNothing) {
    try {
        WriteFileAtomically(path("no/such/J-1.FDN"), "x");
        ADD_FAILURE() << "written";
    } catch (const ProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("无法创建文件"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(entries().isEmpty());
}

// Running as root defeats permission tricks; a file-size limit makes the write
// itself fail, after the temporary file exists.
TEST_F(ProjectFiles, FailedWriteLeavesTheEarlierFileUntouched) {
    const QByteArray earlier = Fixture("six_loads.FDN");
    Put(path("J-3.FDN"), earlier);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    std::string message;
    try {
        WriteFileAtomically(path("J-3.FDN"), QByteArray(4096, 'x'));
    } catch (const ProjectFileError& e) {
        failed = true;
        message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_NE(message.find("原有的同名文件未改动"), std::string::npos) << message;
    EXPECT_EQ(Contents(path("J-3.FDN")), earlier);
    EXPECT_EQ(entries(), QStringList{"J-3.FDN"}); // no temporary file left behind
}

TEST_F(ProjectFiles, RefusedSaveWritesNothing) {
    const QByteArray earlier = Fixture("six_loads.FDN");
    Put(path("J-3.FDN"), earlier);
    FormTexts emoji;
    emoji.BaseNameEdit = "J-3 🏗";
    FormTexts notANumber;
    notANumber.fkEdit = "15O";
    TBaseRec rec;
    EXPECT_THROW(SaveProject(path("J-3.FDN"), emoji, rec), ProjectFileError);
    EXPECT_THROW(SaveProject(path("J-3.FDN"), notANumber, rec), InputError);
    EXPECT_THROW(SaveProject(path("new.FDN"), emoji, rec), ProjectFileError);
    EXPECT_EQ(Contents(path("J-3.FDN")), earlier);
    EXPECT_EQ(entries(), QStringList{"J-3.FDN"});
}

} // namespace
