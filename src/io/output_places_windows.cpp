#include "output_places.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include <io.h>
#include <windows.h>

namespace {

struct FileId {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileId&) const = default;
};

// Volume and file index: what device and inode are on Linux.
std::optional<FileId> idOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(h, &info))
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

struct Opened {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Opened(const QString& path)
        : h(CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~Opened() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

} // namespace

// Names are UTF-8 here (NativePath). Windows has no dangling links to speak of
// and no sockets in the file system; NUL and CON are its devices.
OutputPlace LookAtOutputPlace(const QByteArray& nativePath,
                              std::initializer_list<std::FILE*> streams) {
    OutputPlace place;
    const QString path = QString::fromUtf8(nativePath);
    const Opened file(path);
    if (file.h == INVALID_HANDLE_VALUE)
        return place; // a new name; other faults show when it is created
    const DWORD type = GetFileType(file.h);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        place.kind = OutputPlace::Kind::Stream;
        return place;
    }
    const std::optional<FileId> id = idOf(file.h);
    for (std::FILE* stream : streams) {
        if (!stream)
            continue;
        const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
        if (id && idOf(h) == id) {
            place.kind = OutputPlace::Kind::StandardStream;
            place.stream = stream;
            return place;
        }
    }
    if (QFileInfo(path).isDir()) {
        place.kind = OutputPlace::Kind::Unusable;
        place.why = QStringLiteral("是目录");
    } else {
        place.kind = OutputPlace::Kind::Regular;
    }
    return place;
}

QByteArray PlaceKey(const QByteArray& nativePath) {
    const QString path = QString::fromUtf8(nativePath);
    {
        const Opened file(path);
        if (const std::optional<FileId> id = idOf(file.h))
            return "inode:" + QByteArray::number(static_cast<qulonglong>(id->volume)) + ':' +
                   QByteArray::number((static_cast<qulonglong>(id->indexHigh) << 32) |
                                      id->indexLow);
    }
    // Not there yet: the absolute path, which Windows compares without case.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return "path:" + absolute.toCaseFolded().toUtf8();
}
