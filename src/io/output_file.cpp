#include "output_file.h"

#include "output_places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

namespace {

// ".NAME" + kMark + six letters or digits + kEnd.
constexpr char kMark[] = ".varimo-";
constexpr char kEnd[] = ".tmp";
constexpr int kUniqueLength = 6;
constexpr qsizetype kTail = sizeof kMark - 1 + kUniqueLength + sizeof kEnd - 1;
constexpr qsizetype kNameMax = 255; // bytes of one name on the file systems we know

bool isUniqueLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The front of the temporary file's name for `name`: a dot, then as much of the
// name as leaves room for the rest within one name's length.
QByteArray temporaryFront(const QString& name) {
    QString kept = name;
    QByteArray front = '.' + QFile::encodeName(kept) + kMark;
    while (front.size() + kUniqueLength + qsizetype(sizeof kEnd - 1) > kNameMax &&
           !kept.isEmpty()) {
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
        front = '.' + QFile::encodeName(kept) + kMark;
    }
    return front;
}

// Whether `entry` is the name of a temporary file of ours: for the output whose
// front is `front`, or with `front` empty for any output.
bool isTemporaryName(const QByteArray& entry, const QByteArray& front) {
    if (!front.isEmpty() &&
        (!entry.startsWith(front) ||
         entry.size() != front.size() + kUniqueLength + qsizetype(sizeof kEnd - 1)))
        return false;
    if (entry.size() <= kTail + 1 || !entry.startsWith('.') || !entry.endsWith(kEnd))
        return false;
    const qsizetype mark = entry.size() - kTail;
    if (!entry.mid(mark).startsWith(kMark))
        return false;
    for (qsizetype i = mark + qsizetype(sizeof kMark - 1);
         i < entry.size() - qsizetype(sizeof kEnd - 1); ++i)
        if (!isUniqueLetter(entry[i]))
            return false;
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `entry` of the folder `dirFd` if it is a regular file of this user's
// that nobody holds locked: a writer keeps its temporary file locked until it
// is renamed into place, and a killed writer's lock is gone with it.
bool removeIfStale(int dirFd, const char* entry) {
    const int fd =
        ::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
        removed = ::unlinkat(dirFd, entry, 0) == 0;
    ::close(fd);
    return removed;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray entryOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

int removeStale(const QByteArray& folder, const QByteArray& front) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (isTemporaryName(entry, front) && removeIfStale(::dirfd(dir), e->d_name))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// The output as a device: writes go straight to the file, and a failed one
// keeps the system's reason.
class OutputDevice : public QIODevice {
  public:
    explicit OutputDevice(OutputFile& file) : file_(file) {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        QString error;
        if (!file_.write(QByteArrayView(data, size), error)) {
            setErrorString(error);
            return -1;
        }
        return size;
    }

  private:
    OutputFile& file_;
};

} // namespace

QString TemporaryNameFor(const QString& name, const QString& unique) {
    return QFile::decodeName(temporaryFront(name) + unique.toLatin1() + kEnd);
}

int RemoveStaleTemporaries(const QString& dir, const QString& name) {
    return removeStale(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir),
                       name.isEmpty() ? QByteArray() : temporaryFront(name));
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
        fd_ = fd;
        break;
    }
    case OutputPlace::Kind::Regular:
    case OutputPlace::Kind::Missing: {
        // A link keeps pointing where it did: the file it names is what is replaced.
        const QString canonical =
            links_ == OutputLinks::Follow ? QFileInfo(path_).canonicalFilePath() : QString();
        if (!openTemporary(canonical.isEmpty() ? native : QFile::encodeName(canonical), error))
            return false;
        break;
    }
    }
    device_ = std::make_unique<OutputDevice>(*this);
    return true;
}

bool OutputFile::openTemporary(const QByteArray& target, QString& error) {
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && ::access(target.constData(), W_OK) != 0) {
        error = QStringLiteral("已有的文件不可写");
        return false;
    }
    const QByteArray folder = folderOf(target);
    const QByteArray front = temporaryFront(QFile::decodeName(entryOf(target)));
    // Left by a run that was killed while writing this very output. A folder the
    // program fills itself (the sheets) is cleaned once, at the start of its run,
    // not by listing it again for every file.
    if (links_ == OutputLinks::Follow)
        removeStale(folder, front);
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray unique;
        for (int i = 0; i < kUniqueLength; ++i)
            unique += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const QByteArray name =
            (folder == "/" ? QByteArray() : folder) + '/' + front + unique + kEnd;
        // Until its permissions are those of the file it replaces, only ours to read.
        const int fd = ::open(name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              exists ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error = qt_error_string(errno);
            return false;
        }
        // Locked while it is ours, and still under its name once locked: another
        // run cleaning the folder may have taken it for stale in between.
        struct stat opened {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 ||
            ::lstat(name.constData(), &named) != 0 || !sameFile(opened, named)) {
            ::close(fd);
            continue;
        }
        if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            error = qt_error_string(errno);
            ::unlink(name.constData());
            ::close(fd);
            return false;
        }
        fd_ = fd;
        replacing_ = true;
        temporary_ = name;
        target_ = target;
        return true;
    }
    error = QStringLiteral("无法创建临时文件");
    return false;
}

QIODevice& OutputFile::device() {
    return *device_;
}

bool OutputFile::write(QByteArrayView bytes, QString& error) {
    if (!WriteAllToFd(fd_, bytes.data(), bytes.size(), error)) {
        if (writeError_.isEmpty())
            writeError_ = error;
        return false;
    }
    return true;
}

bool OutputFile::commit(QString& error) {
    if (fd_ < 0) {
        error = QStringLiteral("文件未打开");
        return false;
    }
    device_.reset();
    if (!writeError_.isEmpty()) {
        error = writeError_;
        cancel();
        return false;
    }
    if (!replacing_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            error = qt_error_string(errno);
            return false;
        }
        return true;
    }
    // On the disk before it takes the old file's place; renamed while still
    // locked, so that nobody takes it for stale.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
        error = qt_error_string(errno);
        cancel();
        return false;
    }
    if (::rename(temporary_.constData(), target_.constData()) != 0) {
        error = qt_error_string(errno);
        cancel();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    replacing_ = false;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    // The new name on the disk too (where the folder can be synced at all).
    const int dir = ::open(folderOf(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (!closed) {
        error = qt_error_string(closeErrno);
        return false;
    }
    return true;
}

void OutputFile::cancel() {
    device_.reset();
    dropTemporary();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void OutputFile::dropTemporary() {
    if (replacing_) {
        ::unlink(temporary_.constData());
        replacing_ = false;
    }
}
