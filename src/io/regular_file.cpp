#include "regular_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileRead failed(RegularFileRead::Fault fault, const QString& reason) {
    RegularFileRead r;
    r.fault = fault;
    r.reason = reason;
    return r;
}

RegularFileRead notRegular(mode_t mode) {
    RegularFileRead r;
    r.fault = RegularFileRead::Fault::NotRegular;
    r.kind = QString::fromUtf8(S_ISDIR(mode)    ? "目录"
                               : S_ISFIFO(mode) ? "命名管道"
                               : S_ISCHR(mode)  ? "字符设备"
                               : S_ISBLK(mode)  ? "块设备"
                               : S_ISSOCK(mode) ? "套接字"
                                                : "特殊文件");
    return r;
}

} // namespace

QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

RegularFileRead ReadRegularFile(const QByteArray& nativePath, qint64 maxBytes) {
    using Fault = RegularFileRead::Fault;
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0)
        return failed(Fault::CannotOpen, qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(Fault::CannotOpen, qt_error_string(errno));
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(Fault::CannotOpen, qt_error_string(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st.st_mode);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Fault::CannotOpen, file.errorString());
    }
    // One byte past the limit: the file may have grown since it was looked at.
    RegularFileRead r;
    r.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(Fault::CannotRead, file.errorString());
    if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.fault = Fault::TooLarge;
    }
    return r;
}
