// A whole file of known bytes written to an output place in one go.
#pragma once

#include "output_file.h"

#include <QByteArray>
#include <QString>

#include <string>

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
                        OutputLinks links = OutputLinks::Follow,
                        FolderSync sync = FolderSync::EachFile);

// SaveWholeFile that throws DesignError on failure: `failed` (what could not be
// written, e.g. "计算书无法写出：") followed by "无法创建文件“path”：why" or
// "无法写入文件“path”：why".
void SaveOutputFile(const QString& path, const QByteArray& bytes, const std::string& failed,
                    OutputLinks links = OutputLinks::Follow,
                    FolderSync sync = FolderSync::EachFile);
