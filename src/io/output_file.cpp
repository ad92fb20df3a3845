// The atomic writer on both systems. Linux: O_EXCL creation, flock as the mark of
// a live writer, fsync, rename(2). Windows: CREATE_NEW with UTF-16 names, the
// open handle as the mark of a live writer (another run cannot open the file
// alone to remove it), FlushFileBuffers, MoveFileExW replacing and writing
// through.
#include "output_file.h"

#include "output_places.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#ifdef _WIN32
#include <algorithm>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool WriteAllToFd(int fd, const char* data, qint64 size, QString& error) {
    qint64 done = 0;
#ifdef _WIN32
    // Through the handle: Windows' own reason on failure (qt_error_string takes
    // Windows' error codes there, not errno).
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    while (done < size) {
        DWORD n = 0;
        const auto want = static_cast<DWORD>(std::min<qint64>(size - done, qint64(1) << 30));
        if (!WriteFile(handle, data + done, want, &n, nullptr)) {
            error = qt_error_string(static_cast<int>(GetLastError()));
            return false;
        }
        if (n == 0) {
            error = QStringLiteral("写入中断");
            return false;
        }
        done += n;
    }
#else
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
#endif
    return true;
}

namespace {

// ".NAME" + kMark + six letters or digits + kEnd.
constexpr char kMark[] = ".varimo-";
constexpr char kEnd[] = ".tmp";
constexpr int kUniqueLength = 6;
constexpr qsizetype kTail = sizeof kMark - 1 + kUniqueLength + sizeof kEnd - 1;
// Bytes of one name on the file systems we know; on Windows (255 UTF-16 units)
// the UTF-8 bytes counted here are never fewer than the units.
constexpr qsizetype kNameMax = 255;

// A file name as bytes: the system's encoding on Linux, UTF-8 on Windows.
QString decodedName(const QByteArray& bytes) {
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

bool isUniqueLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The front of the temporary file's name for `name`: a dot, then as much of the
// name as leaves room for the rest within one name's length.
QByteArray temporaryFront(const QString& name) {
    QString kept = name;
    QByteArray front = '.' + NativePath(kept) + kMark;
    while (front.size() + kUniqueLength + qsizetype(sizeof kEnd - 1) > kNameMax &&
           !kept.isEmpty()) {
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
        front = '.' + NativePath(kept) + kMark;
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

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray entryOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// What is known of the file about to be replaced.
struct Target {
    bool exists = false;
#ifndef _WIN32
    mode_t mode = 0;
#endif
};

enum class Created {
    Yes,
    NameTaken, // another file has the name (or another run took it): try another
    Failed,
};

#ifdef _WIN32

// Windows' wide name for the UTF-8 bytes of a path.
std::wstring wideName(const QByteArray& native) {
    return QDir::toNativeSeparators(QString::fromUtf8(native)).toStdWString();
}

std::wstring inFolder(std::wstring folder, const std::wstring& entry) {
    if (folder.empty() || folder.back() != L'\\')
        folder += L'\\';
    return folder + entry;
}

// Removes the file `path` if it is a plain file that nobody has open: a writer
// keeps its temporary file open until it is in place, and a killed writer's
// handles are gone with it. The open that asks to be alone is the test, and the
// file is deleted through it, so what goes is what was looked at.
bool removeIfStale(const std::wstring& path) {
    const HANDLE h = CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool removed = false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        removed =
            SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(h);
    return removed;
}

int removeStale(const QByteArray& folder, const QByteArray& front) {
    const std::wstring dir = wideName(folder);
    WIN32_FIND_DATAW found{};
    const HANDLE find = FindFirstFileExW(inFolder(dir, L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const QByteArray entry = QString::fromWCharArray(found.cFileName).toUtf8();
        if (isTemporaryName(entry, front) && removeIfStale(inFolder(dir, found.cFileName)))
            ++removed;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return removed;
}

// A symbolic link or a junction (not any reparse point: files of cloud folders
// are ones too).
bool isSymbolicLink(const QByteArray& native) {
    const std::wstring name = wideName(native);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    WIN32_FIND_DATAW found{};
    const HANDLE find = FindFirstFileW(name.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
           found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

int descriptorOf(HANDLE h) {
    return _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// A device (NUL, CON) or a pipe, opened to be written into as it is.
int openStream(const QByteArray& native, QString& error) {
    const HANDLE h =
        CreateFileW(wideName(native).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = qt_error_string(static_cast<int>(GetLastError()));
        return -1;
    }
    // What was opened may not be what was looked at a moment before.
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) {
        CloseHandle(h);
        error = QStringLiteral("在写入前被换成了别的文件，未写入");
        return -1;
    }
    const int fd = descriptorOf(h);
    if (fd < 0) {
        CloseHandle(h);
        error = QStringLiteral("无法打开文件");
    }
    return fd;
}

// Opened for writing and deletion as its replacement needs, so that a file
// another program holds without sharing (a PDF open in a viewer) is refused
// before anything is written.
bool lookAtTarget(const QByteArray& target, Target& found, QString& error) {
    const DWORD attributes = GetFileAttributesW(wideName(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        found.exists = true;
        error = QStringLiteral("已有的文件不可写");
        return false;
    }
    const HANDLE h = CreateFileW(wideName(target).c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        found.exists = true;
        return true;
    }
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND)
        return true; // a missing folder shows when the temporary file is created
    found.exists = true;
    error = why == ERROR_ACCESS_DENIED ? QStringLiteral("已有的文件不可写")
                                       : qt_error_string(static_cast<int>(why));
    return false;
}

// Creates `name` for writing. Others may read it and rename it (MoveFileExW opens
// it so) but not write it, and no other run's cleaning can open it alone.
Created createTemporary(const QByteArray& name, const Target&, int& fd, QString& error) {
    const HANDLE h = CreateFileW(wideName(name).c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        if (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS)
            return Created::NameTaken;
        error = qt_error_string(static_cast<int>(why));
        return Created::Failed;
    }
    fd = descriptorOf(h);
    if (fd < 0) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
        CloseHandle(h);
        error = QStringLiteral("无法创建临时文件");
        return Created::Failed;
    }
    return Created::Yes;
}

// The temporary file, written whole, on the disk and in the target's place,
// moved while still held (see createTemporary). Not ReplaceFileW: it must have
// the replacement closed first (Wine refuses it while any handle is open), and
// without a backup name its ERROR_UNABLE_TO_MOVE_REPLACEMENT leaves the old file
// deleted and the new one under the temporary name.
bool putInPlace(int fd, const QByteArray& temporary, const QByteArray& target, QString& error) {
    if (!FlushFileBuffers(handleOf(fd))) {
        error = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }
    if (!MoveFileExW(wideName(temporary).c_str(), wideName(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }
    return true;
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns once the new name is on the disk.
void syncFolder(const QByteArray&) {}

bool closeFile(int fd, QString& error) {
    if (_close(fd) != 0) {
        error = qt_error_string(static_cast<int>(_doserrno));
        return false;
    }
    return true;
}

void removeFile(const QByteArray& name) {
    DeleteFileW(wideName(name).c_str());
}

#else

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

bool isSymbolicLink(const QByteArray& native) {
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A character device or a named pipe, opened to be written into as it is.
int openStream(const QByteArray& native, bool refuseLinks, QString& error) {
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0);
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        error = qt_error_string(errno);
        return -1;
    }
    // What was opened may not be what was looked at a moment before.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        error = QStringLiteral("在写入前被换成了别的文件，未写入");
        return -1;
    }
    return fd;
}

bool lookAtTarget(const QByteArray& target, Target& found, QString& error) {
    struct stat existing {};
    found.exists = ::stat(target.constData(), &existing) == 0;
    found.mode = existing.st_mode;
    if (found.exists && ::access(target.constData(), W_OK) != 0) {
        error = QStringLiteral("已有的文件不可写");
        return false;
    }
    return true;
}

Created createTemporary(const QByteArray& name, const Target& target, int& fd, QString& error) {
    // Until its permissions are those of the file it replaces, only ours to read.
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                target.exists ? 0600 : 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return Created::NameTaken;
        error = qt_error_string(errno);
        return Created::Failed;
    }
    // Locked while it is ours, and still under its name once locked: another
    // run cleaning the folder may have taken it for stale in between.
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 ||
        ::lstat(name.constData(), &named) != 0 || !sameFile(opened, named)) {
        ::close(fd);
        return Created::NameTaken;
    }
    if (target.exists && ::fchmod(fd, target.mode & 07777) != 0) {
        error = qt_error_string(errno);
        ::unlink(name.constData());
        ::close(fd);
        return Created::Failed;
    }
    return Created::Yes;
}

// On the disk before it takes the old file's place; renamed while still locked,
// so that nobody takes it for stale.
bool putInPlace(int fd, const QByteArray& temporary, const QByteArray& target, QString& error) {
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        error = qt_error_string(errno);
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    return true;
}

// The new name on the disk too (where the folder can be synced at all).
void syncFolder(const QByteArray& folder) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool closeFile(int fd, QString& error) {
    if (::close(fd) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    return true;
}

void removeFile(const QByteArray& name) {
    ::unlink(name.constData());
}

#endif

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
    return decodedName(temporaryFront(name) + unique.toLatin1() + kEnd);
}

int RemoveStaleTemporaries(const QString& dir, const QString& name) {
    return removeStale(NativePath(dir.isEmpty() ? QStringLiteral(".") : dir),
                       name.isEmpty() ? QByteArray() : temporaryFront(name));
}

void SyncFolder(const QString& dir) {
    syncFolder(NativePath(dir.isEmpty() ? QStringLiteral(".") : dir));
}

OutputFile::OutputFile(const QString& path, OutputLinks links, FolderSync sync)
    : path_(path), links_(links), sync_(sync) {}

OutputFile::~OutputFile() {
    cancel();
}

bool OutputFile::open(QString& error) {
#ifdef _WIN32
    // A name typed on Windows may use either separator; '/' is the one looked for.
    const QByteArray native = NativePath(QDir::fromNativeSeparators(path_));
#else
    const QByteArray native = NativePath(path_);
#endif
    if (links_ == OutputLinks::Refuse && isSymbolicLink(native)) {
        error = QStringLiteral("是符号链接，计算书目录中的链接不跟随，未写入");
        return false;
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
#ifdef _WIN32
        const int fd = openStream(native, error);
#else
        const int fd = openStream(native, links_ == OutputLinks::Refuse, error);
#endif
        if (fd < 0)
            return false;
        fd_ = fd;
        break;
    }
    case OutputPlace::Kind::Regular:
    case OutputPlace::Kind::Missing: {
        // A link keeps pointing where it did: the file it names is what is replaced.
        const QString canonical =
            links_ == OutputLinks::Follow ? QFileInfo(path_).canonicalFilePath() : QString();
        if (!openTemporary(canonical.isEmpty() ? native : NativePath(canonical), error))
            return false;
        break;
    }
    }
    device_ = std::make_unique<OutputDevice>(*this);
    return true;
}

bool OutputFile::openTemporary(const QByteArray& target, QString& error) {
    Target found;
    if (!lookAtTarget(target, found, error))
        return false;
    const QByteArray folder = folderOf(target);
    const QByteArray front = temporaryFront(decodedName(entryOf(target)));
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
        int fd = -1;
        switch (createTemporary(name, found, fd, error)) {
        case Created::NameTaken:
            continue;
        case Created::Failed:
            return false;
        case Created::Yes:
            break;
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
        return closeFile(fd, error);
    }
    if (!putInPlace(fd_, temporary_, target_, error)) {
        cancel();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    replacing_ = false;
    QString closeError;
    const bool closed = closeFile(fd, closeError);
    if (sync_ == FolderSync::EachFile)
        syncFolder(folderOf(target_));
    if (!closed) {
        error = closeError;
        return false;
    }
    return true;
}

void OutputFile::cancel() {
    device_.reset();
    dropTemporary();
    if (fd_ >= 0) {
        QString ignored;
        closeFile(fd_, ignored);
        fd_ = -1;
    }
}

void OutputFile::dropTemporary() {
    if (replacing_) {
        // On Windows the handle still open lets it go (FILE_SHARE_DELETE), and it
        // is gone when the handle is closed.
        removeFile(temporary_);
        replacing_ = false;
    }
}
