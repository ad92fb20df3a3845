// Names from the command line kept as their exact bytes. A name that is not
// UTF-8 (GBK bytes, as archives made on Chinese Windows hold them) travels through
// Qt's strings unchanged, is opened by those bytes and is shown decoded as GBK.
#pragma once

#include <QByteArray>
#include <QString>

// The argument as text: UTF-8 decoded, except that each byte that is not part of a
// well-formed UTF-8 character is kept as the lone surrogate U+DC00 + byte (the
// bytes 0x80 … 0xFF, so U+DC80 … U+DCFF).
QString ArgumentText(const char* argument);

// The exact bytes of an ArgumentText.
QByteArray NativeName(const QString& argument);

// True when the argument holds bytes that are not UTF-8.
bool HoldsRawBytes(const QString& argument);

// The name for messages and the JSON, always valid text: each part of the path
// between "/" that is not UTF-8 is decoded as GBK, with U+FFFD where even that
// fails.
QString ShownName(const QString& argument);
