// What a path names on disk, for every output of the program: whether the JSON may
// replace it or must be written straight into it, and whether two paths name one
// place (so that no output is written over an input or another output).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <initializer_list>

struct OutputPlace {
    enum class Kind {
        Missing,        // nothing there: a new file
        Regular,        // a regular file (perhaps through symbolic links)
        Stream,         // a character device (a terminal, /dev/null) or a named pipe
        StandardStream, // the very file, pipe or device one of the given streams writes to
        Unusable,       // a directory, socket, block device or a dangling link
    };
    Kind kind = Kind::Missing;
    QString why;                 // for Unusable: what it is, in Chinese
    std::FILE* stream = nullptr; // for StandardStream
};

// What `nativePath` names now. `streams` are the program's open streams
// (standard output and error): /dev/stdout names whatever standard output is.
OutputPlace LookAtOutputPlace(const QByteArray& nativePath,
                              std::initializer_list<std::FILE*> streams);

// A key equal for two paths exactly when they name the same place: the device
// and inode of what exists, otherwise the path with every existing directory on
// it resolved.
QByteArray PlaceKey(const QByteArray& nativePath);
