// Project files on disk: reading at most 64 KiB, writing atomically, and the
// whole Open and Save of the main window without its dialogs.
#pragma once

#include "model/base_rec.h"
#include "model/form_texts.h"
#include "project_reader.h"

#include <QByteArray>
#include <QString>

#include <string>

// The bytes of the file whose name is exactly the bytes `nativePath`, named
// `shownPath` in messages. Throws ProjectFileError (Chinese, naming the file) when
// it is not a regular file ("不是普通文件": a directory, named pipe, device or
// socket, looked at before it is opened, so that nothing blocks), cannot be read,
// or is larger than kProjectFileMaxBytes.
QByteArray ReadProjectFileBytes(const QByteArray& nativePath, const QString& shownPath);
// The same for a name as the system's file dialogs give it.
QByteArray ReadProjectFileBytes(const QString& path);

// Writes `bytes` to `path` through a temporary file renamed into place: on any
// failure an earlier file of that name is left as it was, and ProjectFileError
// says what went wrong.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Reads and checks the file at `path`; an unreadable file is an Error outcome.
// Touches no record or form: apply a Loaded result with ApplyProject.
ProjectReadResult LoadProjectFile(const QString& path);
ProjectReadResult LoadProjectFile(const QByteArray& nativePath, const QString& shownPath);

// The message of a failed Open as it is shown: reader messages name only the
// line, so the file is put in front unless the message names it already.
std::string OpenErrorMessage(const QString& path, const std::string& message);

// Save: captures the form into the record (CaptureForm, free-entry strengths
// included), then writes the
// record with the form's list positions and sizing mode. Throws InputError for a
// field that is not a number (nothing written) and ProjectFileError for what the
// file cannot hold or a failed write.
void SaveProject(const QString& path, const FormTexts& form, TBaseRec& rec);
