#include "output_file.h"

#include "output_places.h"
#include "save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAllToFd(int fd, const char* data, qint64 size, QString& error) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? qt_error_string(errno) : QStringLiteral("写入中断");
            return false;
        }
        done += n;
    }
    return true;
}

OutputFile::OutputFile(const QString& path, OutputLinks links) : path_(path), links_(links) {}

OutputFile::~OutputFile() {
    cancel();
}

bool OutputFile::open(QString& error) {
    const QByteArray native = QFile::encodeName(path_);
    if (links_ == OutputLinks::Refuse) {
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            error = QStringLiteral("是符号链接，计算书目录中的链接不跟随，未写入");
            return false;
        }
    }
    const OutputPlace place = LookAtOutputPlace(native, {});
    switch (place.kind) {
    case OutputPlace::Kind::Unusable:
        error = place.why + QStringLiteral("，不能写入");
        return false;
    case OutputPlace::Kind::Stream:
    case OutputPlace::Kind::StandardStream: {
        // Written into as it is: replacing a device or a pipe would leave a
        // regular file in its place.
        const int flags =
            O_WRONLY | O_NOCTTY | O_CLOEXEC | (links_ == OutputLinks::Refuse ? O_NOFOLLOW : 0);
        const int fd = ::open(native.constData(), flags);
        if (fd < 0) {
            error = qt_error_string(errno);
            return false;
        }
        // What was opened may not be what was looked at a moment before.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
            ::close(fd);
            error = QStringLiteral("在写入前被换成了别的文件，未写入");
            return false;
        }
        stream_ = std::make_unique<QFile>();
        if (!stream_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                           QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            error = stream_->errorString();
            stream_.reset();
            return false;
        }
        return true;
    }
    case OutputPlace::Kind::Regular:
    case OutputPlace::Kind::Missing:
        break;
    }
    // A link keeps pointing where it did: the file it names is what is replaced.
    const QString canonical =
        links_ == OutputLinks::Follow ? QFileInfo(path_).canonicalFilePath() : QString();
    save_ = std::make_unique<QSaveFile>(canonical.isEmpty() ? path_ : canonical);
    // Unbuffered: a write that fails says so at once.
    if (!save_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = save_->errorString();
        save_.reset();
        return false;
    }
    return true;
}

QIODevice& OutputFile::device() {
    if (stream_)
        return *stream_;
    return *save_;
}

bool OutputFile::write(QByteArrayView bytes, QString& error) {
    QFileDevice& file = stream_ ? static_cast<QFileDevice&>(*stream_) : *save_;
    return WriteAllToFd(file.handle(), bytes.data(), bytes.size(), error);
}

bool OutputFile::commit(QString& error) {
    if (save_) {
        const bool ok = CommitSaveFile(*save_, error);
        save_.reset();
        return ok;
    }
    if (stream_) {
        const bool ok = stream_->error() == QFileDevice::NoError;
        if (!ok)
            error = stream_->errorString();
        stream_.reset();
        return ok;
    }
    error = QStringLiteral("文件未打开");
    return false;
}

void OutputFile::cancel() {
    if (save_) {
        save_->cancelWriting();
        save_->commit(); // removes the temporary file
        save_.reset();
    }
    stream_.reset();
}
