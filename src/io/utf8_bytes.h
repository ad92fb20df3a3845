// Well-formed UTF-8, byte by byte: what the JSON, the load tables and the names
// of files given on the command line are checked against.
#pragma once

#include <cstddef>
#include <string_view>

// The length (1 to 4) of the well-formed UTF-8 character at the start of `s`, or 0
// when `s` does not start with one (a stray, overlong, surrogate or cut-short
// sequence, or a byte never used in UTF-8).
std::size_t Utf8CharLength(std::string_view s);
