#include "json_sink.h"

#include "argument_names.h"

#include "io/output_file.h"
#include "io/output_places.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <stdlib.h> // _doserrno
#endif

namespace {

// Why the last open or close failed. Qt's text for a code is Windows' own there
// (its codes are not errno's), so the code Windows gave is asked for.
QString systemErrorText() {
#ifdef _WIN32
    return qt_error_string(static_cast<int>(_doserrno));
#else
    return qt_error_string(errno);
#endif
}

} // namespace

JsonSink::JsonSink(const QString& path, std::FILE* out, std::FILE* err) {
    if (path == QLatin1String("-")) {
        stream_ = out;
        return;
    }
    const QByteArray native = NativeName(path);
    const OutputPlace place = LookAtOutputPlace(native, {out, err});
    switch (place.kind) {
    case OutputPlace::Kind::StandardStream:
        stream_ = place.stream;
        return;
    case OutputPlace::Kind::Stream:
#ifdef _WIN32
        // A device such as NUL; the name is UTF-8 there.
        fd_ = ::_wopen(reinterpret_cast<const wchar_t*>(QString::fromUtf8(native).utf16()),
                       _O_WRONLY | _O_BINARY);
#else
        fd_ = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
#endif
        if (fd_ < 0)
            openError_ = systemErrorText();
        return;
    case OutputPlace::Kind::Unusable:
        openError_ = place.why;
        return;
    case OutputPlace::Kind::Regular:
    case OutputPlace::Kind::Missing:
        break;
    }
    // Replaced at the end through a temporary file (a link's target, as it names).
    file_ = std::make_unique<OutputFile>(path);
    if (!file_->open(openError_))
        file_.reset();
}

JsonSink::~JsonSink() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool JsonSink::write(const std::string& line) {
    if (line.empty())
        return true;
    // Straight to the file, so that a failure keeps the system's reason.
    if (file_ || fd_ >= 0)
        return file_
                   ? file_->write(line, writeError_)
                   : WriteAllToFd(fd_, line.data(), static_cast<qint64>(line.size()), writeError_);
    return std::fwrite(line.data(), 1, line.size(), stream_) == line.size();
}

bool JsonSink::finish(QString& error) {
    if (!writeError_.isEmpty()) {
        error = writeError_;
        if (file_)
            file_->cancel();
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        return false;
    }
    if (file_)
        return file_->commit(error);
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            error = systemErrorText();
            return false;
        }
        return true;
    }
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        error = stream_ == stdout ? QStringLiteral("标准输出写入失败") : QStringLiteral("写入失败");
        return false;
    }
    return true;
}
