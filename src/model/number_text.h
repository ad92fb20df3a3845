// Reading numbers typed by the user, writing fixed-point texts, and measuring
// texts in the half-width columns of a CJK font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Real number: blanks, optional sign, digits with an optional "." part and an
// optional exponent; "." is the only decimal point. An empty (or all-blank) text
// reads as 0. Returns false for anything else, and for values that overflow.
bool ParseReal(std::string_view text, double& value);

// Whole number: blanks, optional sign, digits. Empty reads as 0.
bool ParseWhole(std::string_view text, std::int32_t& value);

// Round to the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double x);

// x in fixed-point notation with `decimals` digits after the point, right-aligned
// in a field of `width` characters (0: as many as it needs).
std::string FormatFixed(double x, int decimals, int width = 0);

// x with 0 to 16 `decimals` as printf's "%.*f" writes it (rounded exactly, a tie
// to the even digit; "-" before every negative value, -0.0 too), at `p`: at most
// 38 characters, no terminating zero. Returns the end, or nullptr for |x| of
// 2^63 or more, inf and nan, which it leaves to printf.
char* PutFixed(char* p, double x, int decimals);

// Integer right-aligned in a field of `width` characters.
std::string FormatInt(long long n, int width = 0);

// Columns a UTF-8 text takes in a font such as 宋体: an ASCII character one, any
// other character two (which overstates a few symbols but never understates).
int TextColumns(std::string_view utf8);
