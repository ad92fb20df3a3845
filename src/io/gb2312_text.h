// Text at the file boundary: project files are GB2312. Reading also takes its
// GBK superset (what Windows writes as "GB2312"); writing allows only GB2312.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

// GB2312 bytes of `text`. A character that GB2312 cannot hold, or a control
// character (a line break would split the file's lines), throws ProjectFileError
// naming the character and `what` (the field, e.g. "基础编号").
QByteArray EncodeGb2312(const QString& text, const std::string& what);

// The text of GBK (or GB2312) bytes; nothing when a byte sequence is not GBK.
std::optional<QString> DecodeGbk(QByteArrayView bytes);

// The same, with U+FFFD for what cannot be decoded: for quoting in messages.
QString DecodeGbkLossy(QByteArrayView bytes);
