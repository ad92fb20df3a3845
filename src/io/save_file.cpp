#include "save_file.h"

#include "model/design_error.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile& file, QString& error) {
    if (!file.flush()) {
        error = file.errorString(); // cancelWriting() puts its own message there
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

SaveFault SaveWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    // Unbuffered: a write that fails says so at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return SaveFault::CannotCreate;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting(); // the temporary goes with `file`
        return SaveFault::CannotWrite;
    }
    return CommitSaveFile(file, error) ? SaveFault::None : SaveFault::CannotWrite;
}

void SaveOutputFile(const QString& path, const QByteArray& bytes, const std::string& failed) {
    QString why;
    switch (SaveWholeFile(path, bytes, why)) {
    case SaveFault::None:
        return;
    case SaveFault::CannotCreate:
        throw DesignError(failed +
                          QStringLiteral("无法创建文件“%1”：%2").arg(path, why).toStdString());
    case SaveFault::CannotWrite:
        throw DesignError(failed +
                          QStringLiteral("无法写入文件“%1”：%2").arg(path, why).toStdString());
    }
}
