// The date line of the sheet: local date and time in the Chinese short date and
// long time formats.
#pragma once

#include <QDateTime>
#include <QLocale>

#include <optional>
#include <string>

// The time SOURCE_DATE_EPOCH names (UTC), when it is set to a whole number.
std::optional<QDateTime> SourceDateEpoch();

// SOURCE_DATE_EPOCH (whole seconds since 1970, UTC), when set to a valid number,
// replaces the clock so that batch output is reproducible; the time is then
// shown in UTC. Otherwise the current local time.
QDateTime SheetDateTime();

// The sheet's Chinese texts take the Chinese date format, whatever the
// system's language.
QLocale SheetDateLocale();

// Short date, a blank, long time, in the given locale (UTF-8).
std::string SheetDateTimeText(const QDateTime& when, const QLocale& locale = SheetDateLocale());
std::string SheetDateTimeText();
