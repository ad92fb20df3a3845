#include "dxf_memory_writer.h"

#include <charconv>
#include <cstdio>
#include <cstring>

// DL_WriterA's base opens the named file; an empty name opens nothing.
DxfMemoryWriter::DxfMemoryWriter(DL_Codes::version version) : DL_WriterA("", version) {
    bytes_.reserve(64 * 1024);
}

void DxfMemoryWriter::groupCode(int gc) const {
    if (gc < 10)
        bytes_ += "  ";
    else if (gc < 100)
        bytes_ += ' ';
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, gc).ptr;
    bytes_.append(digits, end);
    bytes_ += '\n';
}

// As DL_WriterA: 16 decimals (6 for R12) and trailing zeros cut to one after
// the point; std::to_chars rounds exactly as printf and knows no locale.
void DxfMemoryWriter::dxfReal(int gc, double value) const {
    char str[512];
    const int decimals = version == DL_Codes::AC1009_MIN ? 6 : 16;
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
    groupCode(gc);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    bytes_.append(digits, end);
    bytes_ += '\n';
}

void DxfMemoryWriter::dxfHex(int gc, int value) const {
    char str[16];
    std::snprintf(str, sizeof str, "%0X", static_cast<unsigned>(value));
    dxfString(gc, str);
}

void DxfMemoryWriter::dxfString(int gc, const char* value) const {
    groupCode(gc);
    if (value)
        bytes_ += value;
    bytes_ += '\n';
}

void DxfMemoryWriter::dxfString(int gc, const std::string& value) const {
    groupCode(gc);
    bytes_ += value;
    bytes_ += '\n';
}
