#include "dxf_memory_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// GCC and Clang on every 64-bit target the program is built for.
__extension__ typedef unsigned __int128 U128;

// Room for one line: a group code or an int, a hex handle, a real of 16
// decimals below 2^63 (19 + 1 + 16 digits and a sign).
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

constexpr std::uint64_t kPow10[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000};

// v < 10^8 as eight digits, leading zeros included.
void putEightDigits(char* p, std::uint32_t v) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(p + i, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
}

// |value| with `decimals` digits after the point, rounded as printf's "%.Nf"
// rounds (exactly, a tie to the even digit), the zeros at the end cut to one
// after the point, a minus sign for any negative value (-0.0 too). Only for
// finite values below 2^63 and 1 to 16 decimals; returns nullptr otherwise.
char* putFixed(char* p, double value, int decimals) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF || biased >= 1023 + 63)
        return nullptr; // inf, nan, or too large for 64 bits
    int exponent;       // |value| = mantissa · 2^exponent
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0; // of 10^decimals
    const std::uint64_t scale = kPow10[decimals];
    if (exponent >= 0) {
        whole = mantissa << exponent;
    } else {
        const int k = -exponent;
        // Below 2^53 · 2^-121 the value is less than half of 10^-16: it rounds to 0.
        if (k <= 120) {
            U128 rest = mantissa;
            if (k < 64) {
                whole = mantissa >> k;
                rest = mantissa & ((std::uint64_t{1} << k) - 1);
            }
            const U128 scaled = rest * scale; // < 2^53 · 10^16 < 2^107
            std::uint64_t q = static_cast<std::uint64_t>(scaled >> k);
            const U128 remainder = scaled - (static_cast<U128>(q) << k);
            const U128 half = static_cast<U128>(1) << (k - 1);
            if (remainder > half || (remainder == half && (q & 1) != 0))
                ++q;
            if (q == scale) {
                ++whole;
                q = 0;
            }
            fraction = q;
        }
    }
    if (negative)
        *p++ = '-';
    p = std::to_chars(p, p + 20, whole).ptr;
    *p++ = '.';
    if (fraction == 0) {
        *p++ = '0';
        return p;
    }
    char digits[16];
    if (decimals == 16) {
        putEightDigits(digits, static_cast<std::uint32_t>(fraction / 100000000));
        putEightDigits(digits + 8, static_cast<std::uint32_t>(fraction % 100000000));
    } else {
        for (int i = decimals - 1; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
    }
    int keep = decimals;
    while (digits[keep - 1] == '0') // not all of them: the fraction is not 0
        --keep;
    std::memcpy(p, digits, static_cast<std::size_t>(keep));
    return p + keep;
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
    if (char* end = putFixed(p, value, decimals)) {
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
