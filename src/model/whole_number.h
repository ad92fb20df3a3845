// Range-checked conversions of floating-point values to integers: a value that is
// not finite or does not fit is refused instead of converted, which would be
// undefined behaviour.
#pragma once

#include <optional>

// The largest magnitude of a whole number that a text shows (lengths in whole
// millimetres): far beyond any footing, and well inside what a double holds exactly.
inline constexpr double kShownWholeLimit = 1e15;

// `x` (already rounded or truncated as the caller wants) as an integer when it is
// finite and |x| <= limit; nothing otherwise. `limit` must lie below 2^63.
std::optional<long long> ToWhole(double x, double limit);

// The same within the range of int.
std::optional<int> ToInt(double x);

// Half to the even neighbour, then ToWhole with kShownWholeLimit.
std::optional<long long> RoundedShownWhole(double x);

// Metres as whole millimetres (half to the even one): the one conversion the
// sheet, the drawings, the step table, JSON, the schedule, the types and the
// project form write lengths with. Nothing when it does not fit a text.
std::optional<long long> WholeMillimetres(double metres);
