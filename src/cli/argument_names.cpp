#include "argument_names.h"

#include "io/gb2312_text.h"
#include "io/utf8_bytes.h"

#include <QList>

#include <cstring>
#include <string_view>

namespace {

constexpr char16_t kRawFirst = 0xDC80;
constexpr char16_t kRawLast = 0xDCFF;

bool isRaw(const QString& s, qsizetype i) {
    const char16_t c = s[i].unicode();
    // A low surrogate after a high one is half of an ordinary character.
    return c >= kRawFirst && c <= kRawLast && !(i > 0 && s[i - 1].isHighSurrogate());
}

} // namespace

QString ArgumentText(const char* argument) {
    const std::string_view bytes(argument, std::strlen(argument));
    QString text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n = Utf8CharLength(bytes.substr(i));
        if (n == 0) {
            text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(n));
            i += n;
        }
    }
    return text;
}

QByteArray NativeName(const QString& argument) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (!isRaw(argument, i))
            continue;
        bytes += argument.mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(argument[i].unicode() - 0xDC00);
        runStart = i + 1;
    }
    bytes += argument.mid(runStart).toUtf8();
    return bytes;
}

bool HoldsRawBytes(const QString& argument) {
    for (qsizetype i = 0; i < argument.size(); ++i)
        if (isRaw(argument, i))
            return true;
    return false;
}

QString ShownName(const QString& argument) {
    if (!HoldsRawBytes(argument))
        return argument;
    QStringList parts;
    for (const QByteArray& part : NativeName(argument).split('/')) {
        QString text = ArgumentText(part.constData());
        if (HoldsRawBytes(text)) {
            text = DecodeGbkLossy(part);
            // The decoder gives bytes outside GBK's characters (0x80, 0xFF, the
            // user-defined areas) private-use code points: nothing anyone can read.
            for (QChar& c : text)
                if (c.category() == QChar::Other_PrivateUse)
                    c = QChar::ReplacementCharacter;
        }
        parts << text;
    }
    return parts.join('/');
}
