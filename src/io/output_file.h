// One look at an output's path before anything is written to it, for every file
// the program writes (project files, sheets, DXF drawings, the schedule, the
// book, the JSON): a new name or a regular file is replaced atomically (a
// symbolic link stays a link and the file it names is replaced); a character
// device or named pipe is written into as it is, never replaced; a directory,
// socket, block device or dangling link is refused. In a folder the program
// fills itself (the sheets) a link is refused instead of followed, so that a
// link planted there cannot send a sheet over a file elsewhere.
//
// The temporary file a regular file is written through lies beside it under a
// name no user gives a file, ".NAME.varimo-XXXXXX.tmp", and is locked while it is
// written: one left by a killed run is known as ours, and removed when that
// place is next written (a folder the program fills itself, where links are
// refused, is cleaned whole instead: RemoveStaleTemporaries), never a user's file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

// All of `size` bytes to the open file `fd`, retried where the system writes
// less; false with the system's reason in `error`.
bool WriteAllToFd(int fd, const char* data, qint64 size, QString& error);

// Removes the temporary files of ours that no run is writing any more (left by a
// run that was killed) from the folder `dir`: those of the output `name` only, or
// with `name` empty all of them. Anything else in the folder, a user's file that
// merely looks similar included, is left alone. Gives how many were removed.
int RemoveStaleTemporaries(const QString& dir, const QString& name = {});

// The name of the temporary file for `name` with the letters `unique` (six
// letters or digits).
QString TemporaryNameFor(const QString& name, const QString& unique);

enum class OutputLinks {
    Follow, // a link names the place written
    Refuse, // an existing link is an error
};

// Whether commit() also puts the new name in the folder on the disk. A caller
// writing many files into one folder does that once, with SyncFolder, after the
// last of them and before it reports them written.
enum class FolderSync {
    EachFile,
    ByCaller,
};

// The names last renamed into the folder `dir` on the disk (where a folder can
// be synced at all).
void SyncFolder(const QString& dir);

class OutputFile {
  public:
    explicit OutputFile(const QString& path, OutputLinks links = OutputLinks::Follow,
                        FolderSync sync = FolderSync::EachFile);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Looks at the path and opens the temporary file or the stream. On failure
    // `error` says why (the system's reason, or what the path names, in Chinese)
    // and nothing was created.
    bool open(QString& error);
    // Valid after a successful open; its writes are those of write().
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
    bool openTemporary(const QByteArray& target, QString& error);
    void dropTemporary();

    QString path_;
    OutputLinks links_;
    FolderSync sync_;
    int fd_ = -1;                       // the temporary file or the stream
    bool replacing_ = false;            // fd_ is a temporary file renamed into place at commit
    QByteArray temporary_;              // its name
    QByteArray target_;                 // the name it replaces
    std::unique_ptr<QIODevice> device_; // writes to fd_
    QString writeError_;
};
