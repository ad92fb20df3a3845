#include "gbk_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

std::optional<QByteArray> encodeWith(const char* codec, const QString& one) {
    QStringEncoder enc(codec, QStringEncoder::Flag::Stateless);
    QByteArray b = enc.encode(one);
    if (enc.hasError())
        return std::nullopt;
    return b;
}

std::optional<QString> decodeWith(const char* codec, QByteArrayView bytes) {
    QStringDecoder dec(codec, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    return s;
}

} // namespace

std::optional<QByteArray> EncodeGbkChar(const QString& one) {
    return encodeWith("GBK", one);
}

std::optional<QString> DecodeGbkBytes(QByteArrayView bytes) {
    return decodeWith("GBK", bytes);
}

QString DecodeGbkBytesLossy(QByteArrayView bytes) {
    QStringDecoder dec("GBK", QStringDecoder::Flag::Stateless);
    return dec.decode(bytes);
}

std::optional<QByteArray> EncodeGb2312Char(const QString& one) {
    return encodeWith("GB2312", one);
}

std::optional<QString> DecodeGb2312Cell(QByteArrayView cell) {
    return decodeWith("GB2312", cell);
}
