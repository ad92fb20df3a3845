#include "project_file.h"

#include "project_error.h"
#include "project_form.h"
#include "project_writer.h"
#include "regular_file.h"
#include "save_file.h"

#include <QDir>
#include <QFile>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw ProjectFileError((what + QStringLiteral("“") + path + QStringLiteral("”") +
                            QStringLiteral("（系统信息：") + reason + QStringLiteral("）。"))
                               .toStdString());
}

} // namespace

QByteArray ReadProjectFileBytes(const QString& path) {
    return ReadProjectFileBytes(NativePath(path), path);
}

QByteArray ReadProjectFileBytes(const QByteArray& nativePath, const QString& path) {
    const RegularFileRead r = ReadRegularFile(nativePath, kProjectFileMaxBytes);
    switch (r.fault) {
    case RegularFileRead::Fault::None:
        break;
    case RegularFileRead::Fault::CannotOpen:
        fail(QStringLiteral("无法打开项目文件"), path, r.reason);
    case RegularFileRead::Fault::NotRegular:
        throw ProjectFileError((QStringLiteral("无法打开项目文件“") + path +
                                QStringLiteral("”：不是普通文件（是") + r.kind +
                                QStringLiteral("），未打开。"))
                                   .toStdString());
    case RegularFileRead::Fault::CannotRead:
        fail(QStringLiteral("读取项目文件失败："), path, r.reason);
    case RegularFileRead::Fault::TooLarge:
        throw ProjectFileError((QStringLiteral("文件“") + path +
                                QStringLiteral("”大于64 KiB，不是本程序的项目文件，未打开。"))
                                   .toStdString());
    }
    return r.bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QString reason;
    switch (SaveWholeFile(path, bytes, reason)) {
    case SaveFault::None:
        return;
    case SaveFault::CannotCreate:
        fail(QStringLiteral("无法创建文件"), path, reason);
    case SaveFault::CannotWrite:
        fail(QStringLiteral("写入失败，原有的同名文件未改动："), path, reason);
    }
}

ProjectReadResult LoadProjectFile(const QString& path) {
    return LoadProjectFile(NativePath(path), path);
}

ProjectReadResult LoadProjectFile(const QByteArray& nativePath, const QString& shownPath) {
    try {
        return DecodeProject(ReadProjectFileBytes(nativePath, shownPath));
    } catch (const ProjectFileError& e) {
        ProjectReadResult r;
        r.message = e.what();
        return r;
    }
}

std::string OpenErrorMessage(const QString& path, const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (text.contains(path))
        return message;
    return (QStringLiteral("文件“%1”：").arg(QDir::toNativeSeparators(path)) + text).toStdString();
}

void SaveProject(const QString& path, const FormTexts& form, TBaseRec& rec) {
    CaptureForm(form, rec);
    WriteFileAtomically(path, EncodeProject(ProjectFromRecord(rec, form)));
}
