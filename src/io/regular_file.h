// Reading a file that must be a regular one without ever waiting on what is not:
// opening a named pipe waits for a writer, and one may be put in place of the
// file between a look at it and its opening.
#pragma once

#include <QByteArray>
#include <QString>

struct RegularFileRead {
    enum class Fault {
        None,       // `bytes` holds the whole file
        CannotOpen, // missing, no permission …: `reason`
        NotRegular, // a directory, named pipe, device or socket: `kind`
        CannotRead, // `reason`
        TooLarge,   // more than the limit
    };
    Fault fault = Fault::None;
    QByteArray bytes;
    QString reason; // the system's message
    QString kind;   // what it is, in Chinese: "目录", "命名管道" …
};

// The bytes ReadRegularFile takes for `path`: the system's encoding of file names
// on Linux, UTF-8 on Windows (its names are UTF-16, not a code page's bytes).
QByteArray NativePath(const QString& path);

// The file whose name is exactly the bytes `nativePath`, at most `maxBytes` of
// it. Its type is looked at before it is opened (without blocking) and again on
// what was opened; the caller words the fault.
RegularFileRead ReadRegularFile(const QByteArray& nativePath, qint64 maxBytes);
