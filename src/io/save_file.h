// The last step of every atomic write: a QSaveFile renamed into place only when
// all of it reached the disk.
#pragma once

#include "output_file.h"

#include <QByteArray>
#include <QString>

#include <string>

class QSaveFile;

// Flushes `file` and renames it into place. QSaveFile::commit() does not see a
// failure of the flush it makes itself, and would rename a short file into
// place; here a failed flush cancels the write. On failure the earlier file of
// that name is left as it was, the temporary file is removed, and `error` says
// why.
bool CommitSaveFile(QSaveFile& file, QString& error);

// A whole file of known bytes, to the place `path` names as OutputFile looks at it:
// a regular file through a temporary renamed into place, a device or named pipe
// written into. On failure the earlier file of that name is left as it was and
// `error` says why.
enum class SaveFault {
    None,
    CannotCreate, // the temporary file could not be made
    CannotWrite,  // writing or renaming it failed
};
SaveFault SaveWholeFile(const QString& path, const QByteArray& bytes, QString& error,
                        OutputLinks links = OutputLinks::Follow);

// SaveWholeFile that throws DesignError on failure: `failed` (what could not be
// written, e.g. "计算书无法写出：") followed by "无法创建文件“path”：why" or
// "无法写入文件“path”：why".
void SaveOutputFile(const QString& path, const QByteArray& bytes, const std::string& failed,
                    OutputLinks links = OutputLinks::Follow);
