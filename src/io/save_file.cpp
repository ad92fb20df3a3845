#include "save_file.h"

#include "model/design_error.h"
#include "output_file.h"

SaveFault SaveWholeFile(const QString& path, const QByteArray& bytes, QString& error,
                        OutputLinks links, FolderSync sync) {
    OutputFile file(path, links, sync);
    if (!file.open(error))
        return SaveFault::CannotCreate;
    if (!file.write(bytes, error)) {
        file.cancel();
        return SaveFault::CannotWrite;
    }
    return file.commit(error) ? SaveFault::None : SaveFault::CannotWrite;
}

void SaveOutputFile(const QString& path, const QByteArray& bytes, const std::string& failed,
                    OutputLinks links, FolderSync sync) {
    QString why;
    switch (SaveWholeFile(path, bytes, why, links, sync)) {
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
