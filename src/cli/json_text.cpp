#include "json_text.h"

#include "io/utf8_bytes.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Bytes that need no escape are copied a run at a time: every line carries
    // the titles of its checks.
    std::size_t run = 0;
    auto flush = [&](std::size_t end) { out.append(text.substr(run, end - run)); };
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x80) {
            const std::size_t n = Utf8CharLength(text.substr(i));
            if (n != 0) {
                i += n;
                continue;
            }
            flush(i);
            out += "\xEF\xBF\xBD"; // U+FFFD
        } else if (u >= 0x20 && u != '"' && u != '\\') {
            ++i;
            continue;
        } else {
            flush(i);
            switch (u) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0xf];
            }
        }
        run = ++i;
    }
    flush(text.size());
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value))
        throw std::domain_error("结果中有无效数值（NaN或无穷大），无法写成JSON。");
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (r.ec != std::errc())
        throw std::logic_error("to_chars failed");
    out.append(buffer, r.ptr);
}
