#include "output_places.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString kindText(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("是目录");
    if (S_ISBLK(mode))
        return QStringLiteral("是块设备");
    if (S_ISSOCK(mode))
        return QStringLiteral("是套接字");
    return QStringLiteral("是特殊文件");
}

QByteArray currentDirectory() {
    QByteArray buffer(PATH_MAX, '\0');
    if (!getcwd(buffer.data(), static_cast<std::size_t>(buffer.size())))
        return "/";
    return QByteArray(buffer.constData());
}

QByteArray realPath(const QByteArray& path) {
    char* r = realpath(path.constData(), nullptr);
    if (!r)
        return {};
    QByteArray out(r);
    std::free(r);
    return out;
}

// `absolute` with its existing part resolved by the system and the rest (which
// holds no links, since it does not exist) resolved by its names.
QByteArray resolved(const QByteArray& absolute) {
    if (const QByteArray r = realPath(absolute); !r.isEmpty())
        return r;
    const qsizetype slash = absolute.lastIndexOf('/');
    if (slash <= 0)
        return absolute;
    const QByteArray parent = resolved(absolute.left(slash));
    const QByteArray name = absolute.mid(slash + 1);
    if (name.isEmpty() || name == ".")
        return parent;
    if (name == "..") {
        const qsizetype up = parent.lastIndexOf('/');
        return up <= 0 ? QByteArray("/") : parent.left(up);
    }
    return (parent == "/" ? QByteArray() : parent) + '/' + name;
}

} // namespace

OutputPlace LookAtOutputPlace(const QByteArray& nativePath,
                              std::initializer_list<std::FILE*> streams) {
    OutputPlace place;
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0) {
        struct stat link {};
        if (errno == ENOENT && ::lstat(nativePath.constData(), &link) == 0) {
            place.kind = OutputPlace::Kind::Unusable;
            place.why = QStringLiteral("是指向不存在文件的符号链接");
        }
        return place; // a new name; other faults show when it is created
    }
    for (std::FILE* stream : streams) {
        struct stat streamSt {};
        if (stream && ::fstat(fileno(stream), &streamSt) == 0 && streamSt.st_dev == st.st_dev &&
            streamSt.st_ino == st.st_ino) {
            place.kind = OutputPlace::Kind::StandardStream;
            place.stream = stream;
            return place;
        }
    }
    if (S_ISREG(st.st_mode)) {
        place.kind = OutputPlace::Kind::Regular;
    } else if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        place.kind = OutputPlace::Kind::Stream;
    } else {
        place.kind = OutputPlace::Kind::Unusable;
        place.why = kindText(st.st_mode);
    }
    return place;
}

QByteArray PlaceKey(const QByteArray& nativePath) {
    struct stat st {};
    if (::stat(nativePath.constData(), &st) == 0)
        return "inode:" + QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
               QByteArray::number(static_cast<qulonglong>(st.st_ino));
    const QByteArray absolute =
        nativePath.startsWith('/') ? nativePath : currentDirectory() + '/' + nativePath;
    return "path:" + resolved(absolute);
}
