#include "project_file.h"

#include "project_error.h"
#include "project_form.h"
#include "project_writer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw ProjectFileError((what + QStringLiteral("“") + path + QStringLiteral("”") +
                            QStringLiteral("（系统信息：") + reason + QStringLiteral("）。"))
                               .toStdString());
}

} // namespace

QByteArray ReadProjectFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("无法打开项目文件"), path, file.errorString());
    // Read one byte past the limit: a device may not know its size.
    const QByteArray bytes = file.read(kProjectFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("读取项目文件失败："), path, file.errorString());
    if (bytes.size() > kProjectFileMaxBytes)
        throw ProjectFileError((QStringLiteral("文件“") + path +
                                QStringLiteral("”大于64 KiB，不是本程序的项目文件，未打开。"))
                                   .toStdString());
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, and each step checked: QSaveFile::commit() does not see a
    // failure of the flush it makes itself, and would rename a short file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("无法创建文件"), path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(QStringLiteral("写入失败，原有的同名文件未改动："), path, reason);
    }
    if (!file.commit())
        fail(QStringLiteral("写入失败，原有的同名文件未改动："), path, file.errorString());
}

ProjectReadResult LoadProjectFile(const QString& path) {
    try {
        return DecodeProject(ReadProjectFileBytes(path));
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
    CaptureForSave(form, rec);
    WriteFileAtomically(path, EncodeProject(ProjectFromRecord(rec, form)));
}
