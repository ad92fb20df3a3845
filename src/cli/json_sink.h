// Where the JSON lines go: standard output, a file replaced atomically at the
// end, or straight into a device or named pipe that is there already.
#pragma once

#include <QString>

#include <cstdio>
#include <memory>
#include <string>

class OutputFile;

class JsonSink {
  public:
    // `path` "-" is `out`. Otherwise by what the path names now: a new name or a
    // regular file is written through a temporary file renamed into place at the
    // end (a symbolic link stays a link, its target is replaced); a character
    // device (terminal, /dev/null) or named pipe is written into as it is, and
    // never replaced; the file `out` or `err` already writes to (/dev/stdout) is
    // written through that stream. A directory, socket or block device is an
    // open error.
    JsonSink(const QString& path, std::FILE* out, std::FILE* err);
    ~JsonSink();
    JsonSink(const JsonSink&) = delete;
    JsonSink& operator=(const JsonSink&) = delete;

    const QString& openError() const { return openError_; }

    bool write(const std::string& line);

    // The last word on whether everything reached its place.
    bool finish(QString& error);

  private:
    std::FILE* stream_ = nullptr;
    std::unique_ptr<OutputFile> file_;
    int fd_ = -1; // a device or named pipe
    QString openError_;
    QString writeError_; // the reason of the first write that failed
};
