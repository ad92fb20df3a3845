#include "dxf_memory_writer.h"

#include "model/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Room for one line: a group code or an int, a hex handle, a real of 16
// decimals below 2^63 (a sign, 19 + 1 + 16 characters).
constexpr std::size_t kLineRoom = 64;

// The group code as DL_WriterA right-aligns it in three columns.
char* putGroupCode(char* p, int gc) {
    if (gc >= 0 && gc < 10) {
        *p++ = ' ';
        *p++ = ' ';
        *p++ = static_cast<char>('0' + gc);
    } else if (gc >= 10 && gc < 100) {
        *p++ = ' ';
        *p++ = static_cast<char>('0' + gc / 10);
        *p++ = static_cast<char>('0' + gc % 10);
    } else {
        if (gc < 0) { // padded as a code under 10
            *p++ = ' ';
            *p++ = ' ';
        }
        p = std::to_chars(p, p + 16, gc).ptr;
    }
    *p++ = '\n';
    return p;
}

} // namespace

// DL_WriterA's base opens the named file; an empty name opens nothing.
DxfMemoryWriter::DxfMemoryWriter(DL_Codes::version version) : DL_WriterA("", version) {
    grow(64 * 1024);
}

void DxfMemoryWriter::grow(std::size_t n) const {
    const qsizetype used = cursor_ ? cursor_ - buffer_.data() : 0;
    buffer_.resize(std::max(2 * buffer_.size(), used + static_cast<qsizetype>(n)));
    cursor_ = buffer_.data() + used;
    limit_ = buffer_.data() + buffer_.size();
}

QByteArray DxfMemoryWriter::takeBytes() {
    buffer_.resize(cursor_ - buffer_.data());
    QByteArray bytes = std::move(buffer_);
    buffer_ = QByteArray();
    cursor_ = limit_ = nullptr;
    return bytes;
}

// As DL_WriterA: 16 decimals (6 for R12) and trailing zeros cut to one after
// the point, rounded exactly as printf rounds; no locale.
void DxfMemoryWriter::dxfReal(int gc, double value) const {
    const int decimals = version == DL_Codes::AC1009_MIN ? 6 : 16;
    reserve(kLineRoom);
    char* p = putGroupCode(cursor_, gc);
    if (char* end = PutFixed(p, value, decimals)) {
        // The zeros at the end, eight at a time first; one stays after the point.
        const char* const firstDecimal = end - decimals;
        while (end - firstDecimal > 8 && std::memcmp(end - 8, "00000000", 8) == 0)
            end -= 8;
        while (end - firstDecimal > 1 && end[-1] == '0')
            --end;
        *end++ = '\n';
        cursor_ = end;
        return;
    }
    // Beyond 2^63, inf and nan: std::to_chars, which rounds as printf does.
    char str[512];
    const auto [end, ec] =
        std::to_chars(str, str + sizeof str - 1, value, std::chars_format::fixed, decimals);
    std::size_t length = ec == std::errc{} ? static_cast<std::size_t>(end - str) : 0;
    str[length] = '\0';
    if (const char* dot = std::strchr(str, '.')) {
        std::size_t keep = static_cast<std::size_t>(dot - str) + 2;
        while (length > keep && str[length - 1] == '0')
            --length;
        str[length] = '\0';
    }
    dxfString(gc, str);
}

void DxfMemoryWriter::dxfInt(int gc, int value) const {
    reserve(kLineRoom);
    char* p = putGroupCode(cursor_, gc);
    p = std::to_chars(p, p + 16, value).ptr;
    *p++ = '\n';
    cursor_ = p;
}

// "%0X": upper-case hex digits, no padding.
void DxfMemoryWriter::dxfHex(int gc, int value) const {
    reserve(kLineRoom);
    char* p = putGroupCode(cursor_, gc);
    const auto [end, ec] = std::to_chars(p, p + 16, static_cast<unsigned>(value), 16);
    for (char* c = p; c != end; ++c)
        if (*c >= 'a')
            *c = static_cast<char>(*c - 'a' + 'A');
    p = end;
    *p++ = '\n';
    cursor_ = p;
}

void DxfMemoryWriter::dxfString(int gc, const char* value) const {
    dxfString(gc, std::string_view(value ? value : ""));
}

void DxfMemoryWriter::dxfString(int gc, const std::string& value) const {
    dxfString(gc, std::string_view(value));
}

void DxfMemoryWriter::dxfString(int gc, std::string_view value) const {
    reserve(kLineRoom + value.size());
    char* p = putGroupCode(cursor_, gc);
    std::memcpy(p, value.data(), value.size());
    p += value.size();
    *p++ = '\n';
    cursor_ = p;
}
