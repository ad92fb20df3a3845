#include "regular_file.h"

#include <QFile>

#include <algorithm>

#include <windows.h>

namespace {

RegularFileRead failed(RegularFileRead::Fault fault, DWORD error) {
    RegularFileRead r;
    r.fault = fault;
    r.reason = qt_error_string(static_cast<int>(error));
    return r;
}

RegularFileRead notRegular(const char* kind) {
    RegularFileRead r;
    r.fault = RegularFileRead::Fault::NotRegular;
    r.kind = QString::fromUtf8(kind);
    return r;
}

} // namespace

QByteArray NativePath(const QString& path) {
    return path.toUtf8();
}

// One open of the name, then what was opened is looked at: opening a pipe or a
// device does not wait on Windows, and nothing can be put in between.
RegularFileRead ReadRegularFile(const QByteArray& nativePath, qint64 maxBytes) {
    using Fault = RegularFileRead::Fault;
    const QString path = QString::fromUtf8(nativePath);
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return failed(Fault::CannotOpen, GetLastError());
    struct Closer {
        HANDLE h;
        ~Closer() { CloseHandle(h); }
    } closer{h};

    switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_CHAR:
        return notRegular("字符设备");
    case FILE_TYPE_PIPE:
        return notRegular("命名管道");
    default:
        return notRegular("特殊文件");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return failed(Fault::CannotOpen, GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return notRegular("目录");

    // One byte past the limit: the file may have grown since it was looked at.
    RegularFileRead r;
    r.bytes.resize(maxBytes + 1);
    qint64 done = 0;
    while (done < r.bytes.size()) {
        DWORD got = 0;
        const auto want = static_cast<DWORD>(std::min<qint64>(r.bytes.size() - done, 1 << 20));
        if (!ReadFile(h, r.bytes.data() + done, want, &got, nullptr))
            return failed(Fault::CannotRead, GetLastError());
        if (got == 0)
            break;
        done += got;
    }
    r.bytes.truncate(done);
    if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.fault = Fault::TooLarge;
    }
    return r;
}
