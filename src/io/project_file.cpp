#include "project_file.h"

#include "project_error.h"
#include "project_form.h"
#include "project_writer.h"
#include "save_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw ProjectFileError((what + QStringLiteral("“") + path + QStringLiteral("”") +
                            QStringLiteral("（系统信息：") + reason + QStringLiteral("）。"))
                               .toStdString());
}

[[noreturn]] void notRegular(const QString& path, mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "目录"
                       : S_ISFIFO(mode) ? "命名管道"
                       : S_ISCHR(mode)  ? "字符设备"
                       : S_ISBLK(mode)  ? "块设备"
                       : S_ISSOCK(mode) ? "套接字"
                                        : "特殊文件";
    throw ProjectFileError((QStringLiteral("无法打开项目文件“") + path +
                            QStringLiteral("”：不是普通文件（是") + QString::fromUtf8(kind) +
                            QStringLiteral("），未打开。"))
                               .toStdString());
}

} // namespace

QByteArray ReadProjectFileBytes(const QString& path) {
    return ReadProjectFileBytes(QFile::encodeName(path), path);
}

QByteArray ReadProjectFileBytes(const QByteArray& nativePath, const QString& path) {
    // Looked at before it is opened: opening a named pipe waits for a writer, and
    // a device or a socket is no project file.
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0)
        fail(QStringLiteral("无法打开项目文件"), path, qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        notRegular(path, st.st_mode);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("无法打开项目文件"), path, qt_error_string(errno));
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        notRegular(path, st.st_mode);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(QStringLiteral("无法打开项目文件"), path, file.errorString());
    }
    // Read one byte past the limit: a device may not know its size.
    const QByteArray bytes = file.read(kProjectFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("读取项目文件失败："), path, file.errorString());
    if (bytes.size() > kProjectFileMaxBytes)
        throw ProjectFileError((QStringLiteral("文件“") + path +
                                QStringLiteral("”大于64 KiB，不是本程序的项目文件，未打开。"))
                                   .toStdString());
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("无法创建文件"), path, file.errorString());
    QString reason;
    if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        file.cancelWriting();
        fail(QStringLiteral("写入失败，原有的同名文件未改动："), path, reason);
    }
    if (!CommitSaveFile(file, reason))
        fail(QStringLiteral("写入失败，原有的同名文件未改动："), path, reason);
}

ProjectReadResult LoadProjectFile(const QString& path) {
    return LoadProjectFile(QFile::encodeName(path), path);
}

ProjectReadResult LoadProjectFile(const QByteArray& nativePath, const QString& shownPath) {
    try {
        return DecodeProject(ReadProjectFileBytes(nativePath, shownPath));
    } catch (const ProjectFileError& e) {
        ProjectReadResult r;
        r.message = e.what();
        return r;
    }
}

std::string OpenErrorMessage(const QString& path, const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (text.contains(path))
        return message;
    return (QStringLiteral("文件“%1”：").arg(QDir::toNativeSeparators(path)) + text).toStdString();
}

void SaveProject(const QString& path, const FormTexts& form, TBaseRec& rec) {
    CaptureForSave(form, rec);
    WriteFileAtomically(path, EncodeProject(ProjectFromRecord(rec, form)));
}
