// One look at an output's path before anything is written to it, for every file
// the program writes (project files, sheets, DXF drawings, the schedule, the
// book, the JSON): a new name or a regular file is replaced atomically (a
// symbolic link stays a link and the file it names is replaced); a character
// device or named pipe is written into as it is, never replaced; a directory,
// socket, block device or dangling link is refused. In a folder the program
// fills itself (the sheets) a link is refused instead of followed, so that a
// link planted there cannot send a sheet over a file elsewhere.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

// All of `size` bytes to the open file `fd`, retried where the system writes
// less; false with the system's reason in `error`.
bool WriteAllToFd(int fd, const char* data, qint64 size, QString& error);

enum class OutputLinks {
    Follow, // a link names the place written
    Refuse, // an existing link is an error
};

class OutputFile {
  public:
    explicit OutputFile(const QString& path, OutputLinks links = OutputLinks::Follow);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Looks at the path and opens the temporary file or the stream. On failure
    // `error` says why (the system's reason, or what the path names, in Chinese)
    // and nothing was created.
    bool open(QString& error);
    // Valid after a successful open.
    QIODevice& device();
    // Writes all of `bytes` straight to the file; on failure `error` holds the
    // system's reason (a full disk, a file size limit), which the device's own
    // error string does not always give.
    bool write(QByteArrayView bytes, QString& error);
    // Replaces the file (or finishes the stream) once all of it is written. On
    // failure an earlier file is left as it was and `error` says why.
    bool commit(QString& error);
    // Nothing is replaced; the temporary file is removed.
    void cancel();

  private:
    QString path_;
    OutputLinks links_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> stream_;
};
