#include "gbk_codec.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr UINT kGbkCodePage = 936;

// The cells GB2312 assigns (GB 2312-1980): symbol rows 1-9 in part, hanzi rows
// 16-87 whole but for the last five cells of row 55. GBK fills more of rows 1-9.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 14> kSymbolCells{{
    {0xA1A1, 0xA1FE},
    {0xA2B1, 0xA2E2},
    {0xA2E5, 0xA2EE},
    {0xA2F1, 0xA2FC},
    {0xA3A1, 0xA3FE},
    {0xA4A1, 0xA4F3},
    {0xA5A1, 0xA5F6},
    {0xA6A1, 0xA6B8},
    {0xA6C1, 0xA6D8},
    {0xA7A1, 0xA7C1},
    {0xA7D1, 0xA7F1},
    {0xA8A1, 0xA8BA},
    {0xA8C5, 0xA8E9},
    {0xA9A4, 0xA9EF},
}};

// The three cells where GB2312's table and GBK's name different characters.
struct Alias {
    std::uint16_t cell;
    char16_t gb2312;
    char16_t gbk;
};
constexpr std::array<Alias, 3> kAliases{{
    {0xA1A4, u'\u30FB', u'\u00B7'},
    {0xA1AA, u'\u2015', u'\u2014'},
    {0xA3A7, u'\u00B4', u'\uFF07'},
}};

bool assignedInGb2312(std::uint16_t cell) {
    const unsigned lead = cell >> 8, trail = cell & 0xFF;
    if (trail < 0xA1 || trail > 0xFE)
        return false;
    if (lead >= 0xB0 && lead <= 0xF7)
        return cell < 0xD7FA || cell > 0xD7FE;
    for (const auto& [from, to] : kSymbolCells)
        if (cell >= from && cell <= to)
            return true;
    return false;
}

QByteArray cellBytes(std::uint16_t cell) {
    QByteArray b(2, '\0');
    b[0] = static_cast<char>(cell >> 8);
    b[1] = static_cast<char>(cell & 0xFF);
    return b;
}

} // namespace

std::optional<QByteArray> EncodeGbkChar(const QString& one) {
    if (one.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(one.utf16());
    const int n = static_cast<int>(one.size());
    char buffer[8];
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide, n, buffer,
                                            sizeof buffer, nullptr, &usedDefault);
    if (written <= 0 || usedDefault)
        return std::nullopt;
    return QByteArray(buffer, written);
}

std::optional<QString> DecodeGbkBytes(QByteArrayView bytes) {
    // ICU's GBK table gives the byte FF the private-use U+F8F5; Windows' table
    // has no FF. Between them the two tables agree on every byte sequence.
    QString out;
    while (!bytes.isEmpty()) {
        const qsizetype ff = bytes.indexOf('\xFF');
        const QByteArrayView run = ff < 0 ? bytes : bytes.first(ff);
        if (!run.isEmpty()) {
            const int n = static_cast<int>(run.size());
            QString part(n, Qt::Uninitialized);
            const int written = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, run.data(),
                                                    n, reinterpret_cast<wchar_t*>(part.data()), n);
            if (written <= 0)
                return std::nullopt;
            part.truncate(written);
            out += part;
        }
        if (ff < 0)
            break;
        out += QChar(0xF8F5);
        bytes = bytes.sliced(ff + 1);
    }
    return out;
}

// As ICU decodes: a lead byte followed by a byte that cannot be a trail byte is
// one U+FFFD, a two-byte sequence that names no character another, and a lead
// byte cut off at the end is dropped.
QString DecodeGbkBytesLossy(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += QChar(lead);
            ++i;
            continue;
        }
        if (const auto one = DecodeGbkBytes(bytes.sliced(i, 1))) {
            out += *one;
            ++i;
            continue;
        }
        if (i + 1 == bytes.size())
            break;
        if (const auto two = DecodeGbkBytes(bytes.sliced(i, 2))) {
            out += *two;
            i += 2;
            continue;
        }
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        out += QChar(0xFFFD);
        i += (trail >= 0x40 && trail != 0x7F && trail != 0xFF) ? 2 : 1;
    }
    return out;
}

std::optional<QByteArray> EncodeGb2312Char(const QString& one) {
    if (one.size() != 1)
        return std::nullopt;
    for (const Alias& a : kAliases) {
        if (one[0].unicode() == a.gb2312)
            return cellBytes(a.cell);
        if (one[0].unicode() == a.gbk)
            return std::nullopt;
    }
    const auto b = EncodeGbkChar(one);
    if (!b || b->size() != 2)
        return std::nullopt;
    const auto cell = static_cast<std::uint16_t>((static_cast<unsigned char>((*b)[0]) << 8) |
                                                 static_cast<unsigned char>((*b)[1]));
    if (!assignedInGb2312(cell))
        return std::nullopt;
    return b;
}

std::optional<QString> DecodeGb2312Cell(QByteArrayView cellBytesIn) {
    if (cellBytesIn.size() != 2)
        return std::nullopt;
    const auto cell = static_cast<std::uint16_t>((static_cast<unsigned char>(cellBytesIn[0]) << 8) |
                                                 static_cast<unsigned char>(cellBytesIn[1]));
    if (!assignedInGb2312(cell))
        return std::nullopt;
    for (const Alias& a : kAliases)
        if (cell == a.cell)
            return QString(QChar(a.gb2312));
    return DecodeGbkBytes(cellBytesIn);
}
