#include "number_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

} // namespace

bool ParseReal(std::string_view text, double& value) {
    const std::string_view t = trimmed(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    // Check the grammar by hand: strtod also takes "inf", "nan", hex and locale
    // decimal commas, none of which an engineer means.
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    const std::string s(t);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ParseWhole(std::string_view text, std::int32_t& value) {
    const std::string_view t = trimmed(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
        v = v * 10 + (t[i] - '0');
        if (v > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

double RoundHalfEven(double x) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even
    // unless somebody changed it; do not depend on that.
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

namespace {

// GCC and Clang on every 64-bit target the program is built for.
__extension__ typedef unsigned __int128 U128;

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
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000,
                                    10000000000000000000u};

constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                               "25262728293031323334353637383940414243444546474849"
                               "50515253545556575859606162636465666768697071727374"
                               "75767778798081828384858687888990919293949596979899";

// v < 10^8 as eight digits, leading zeros included.
void putEightDigits(char* p, std::uint32_t v) {
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(p + i, kDigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
}

// v < 10^n as n digits, leading zeros included; eight at a time in 32 bits.
void putDigits(char* p, std::uint64_t v, int n) {
    for (; n > 8; n -= 8) {
        putEightDigits(p + n - 8, static_cast<std::uint32_t>(v % 100000000));
        v /= 100000000;
    }
    auto w = static_cast<std::uint32_t>(v);
    for (; n >= 2; n -= 2) {
        std::memcpy(p + n - 2, kDigitPairs + 2 * (w % 100), 2);
        w /= 100;
    }
    if (n == 1)
        *p = static_cast<char>('0' + w);
}

char* putWhole(char* p, std::uint64_t v) {
    int n = 1;
    while (n < 20 && v >= kPow10[n])
        ++n;
    putDigits(p, v, n);
    return p + n;
}

} // namespace

char* PutFixed(char* p, double x, int decimals) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF || biased >= 1023 + 63 || decimals < 0 || decimals > 16)
        return nullptr;
    // |x| = mantissa · 2^exponent
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0; // in units of 10^-decimals
    const std::uint64_t scale = kPow10[decimals];
    if (exponent >= 0) {
        whole = mantissa << exponent;
    } else if (exponent > -64 && (mantissa & ((std::uint64_t{1} << -exponent) - 1)) == 0) {
        whole = mantissa >> -exponent; // a whole number
    } else if (const int k = -exponent; k <= 120) {
        // Beyond 120 the value is below 2^-67, less than half of 10^-16: 0.
        U128 rest = mantissa;
        if (k < 64) {
            whole = mantissa >> k;
            rest = mantissa & ((std::uint64_t{1} << k) - 1);
        }
        const U128 scaled = rest * scale; // < 2^53 · 10^16 < 2^107
        std::uint64_t q = static_cast<std::uint64_t>(scaled >> k);
        const U128 remainder = scaled - (static_cast<U128>(q) << k);
        const U128 half = static_cast<U128>(1) << (k - 1);
        // A tie goes to the even last digit: of the whole number when there
        // are no decimals (10^decimals is even otherwise).
        const bool odd = ((decimals == 0 ? whole : q) & 1) != 0;
        if (remainder > half || (remainder == half && odd))
            ++q;
        if (q == scale) {
            ++whole;
            q = 0;
        }
        fraction = q;
    }
    if ((bits >> 63) != 0)
        *p++ = '-';
    p = putWhole(p, whole);
    if (decimals > 0) {
        *p++ = '.';
        if (fraction == 0)
            std::memcpy(p, "0000000000000000", static_cast<std::size_t>(decimals));
        else
            putDigits(p, fraction, decimals);
        p += decimals;
    }
    return p;
}

std::string FormatFixed(double x, int decimals, int width) {
    char buf[400];
    if (char* end = PutFixed(buf, x, decimals))
        *end = '\0';
    else
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string s = buf;
    // A negative value that rounds to zero is shown without its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatInt(long long n, int width) {
    char buf[32];
    const std::string_view digits(
        buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, n).ptr - buf));
    // Padded on the left; a negative width pads on the right, as printf's "%*lld".
    const auto pad =
        static_cast<std::size_t>(std::max(std::abs(width) - static_cast<int>(digits.size()), 0));
    std::string s;
    s.reserve(digits.size() + pad);
    if (width > 0)
        s.append(pad, ' ');
    s += digits;
    if (width < 0)
        s.append(pad, ' ');
    return s;
}

int TextColumns(std::string_view utf8) {
    int n = 0;
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80)
            n += 1;
        else if (byte >= 0xC0) // the first byte of a longer UTF-8 character
            n += 2;
    }
    return n;
}
