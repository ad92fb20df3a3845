#include "save_file.h"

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
