#include "sheet_date.h"

#include <QTimeZone>

std::optional<QDateTime> SourceDateEpoch() {
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    bool ok = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

QDateTime SheetDateTime() {
    return SourceDateEpoch().value_or(QDateTime::currentDateTime());
}

QLocale SheetDateLocale() {
    return QLocale(QLocale::Chinese, QLocale::China);
}

std::string SheetDateTimeText(const QDateTime& when, const QLocale& locale) {
    // One format over the whole date-time, so a zone in the long time format is
    // the zone of `when`, not of the machine.
    const QString format =
        locale.dateFormat(QLocale::ShortFormat) + ' ' + locale.timeFormat(QLocale::LongFormat);
    return locale.toString(when, format).toStdString();
}

std::string SheetDateTimeText() {
    return SheetDateTimeText(SheetDateTime());
}
