#include "gb2312_text.h"

#include "gbk_codec.h"
#include "project_error.h"

#include <QList>

namespace {

// GB2312 proper in its EUC form: symbol rows 1-9 and hanzi rows 16-87, each cell
// byte A1-FE. GBK extends around it; those extensions are not GB2312.
bool inGb2312Rows(const QByteArray& b) {
    if (b.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(b[0]);
    const auto trail = static_cast<unsigned char>(b[1]);
    const bool leadOk = (lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7);
    return leadOk && trail >= 0xA1 && trail <= 0xFE;
}

bool isPrivateUse(char32_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// Qt's "GB2312" table gives unassigned cells private-use characters: a cell
// that decodes to one holds no GB2312 character.
bool assignedInGb2312(const QByteArray& b) {
    const std::optional<QString> s = DecodeGb2312Cell(b);
    if (!s || s->size() != 1)
        return false;
    return !isPrivateUse((*s)[0].unicode());
}

std::optional<QByteArray> inGb2312(const std::optional<QByteArray>& b) {
    if (!b || !inGb2312Rows(*b) || !assignedInGb2312(*b))
        return std::nullopt;
    return b;
}

// Two characters have a different code point under Windows' table (GBK: U+00B7,
// U+2014, what an input method types) and Qt's GB2312 table (U+30FB, U+2015):
// take whichever knows the character, the bytes are the same GB2312 cell.
std::optional<QByteArray> encodeOne(char32_t c) {
    if (c < 0x80) {
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return std::nullopt;
        return QByteArray(1, static_cast<char>(c));
    }
    if (isPrivateUse(c))
        return std::nullopt;
    const QString one = QString::fromUcs4(&c, 1);
    if (auto b = inGb2312(EncodeGbkChar(one)))
        return b;
    return inGb2312(EncodeGb2312Char(one));
}

QString describe(char32_t c) {
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar('0')).toUpper();
    if (c < 0x20 || c == 0x7F)
        return QStringLiteral("控制字符（%1）").arg(code);
    return QStringLiteral("“%1”（%2）").arg(QString::fromUcs4(&c, 1), code);
}

} // namespace

QByteArray EncodeGb2312(const QString& text, const std::string& what) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const char32_t c : text.toUcs4()) {
        const auto b = encodeOne(c);
        if (!b)
            throw ProjectFileError(
                (QString::fromStdString(what) + QStringLiteral("中的字符") + describe(c) +
                 QStringLiteral(
                     "不能用GB2312编码保存到项目文件中，请删去或换用其它字符。文件未保存。"))
                    .toStdString());
        out += *b;
    }
    return out;
}

std::optional<QString> DecodeGbk(QByteArrayView bytes) {
    return DecodeGbkBytes(bytes);
}

QString DecodeGbkLossy(QByteArrayView bytes) {
    return DecodeGbkBytesLossy(bytes);
}
