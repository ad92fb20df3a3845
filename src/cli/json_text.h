// JSON values as text: strings escaped, numbers in the shortest form that reads
// back to the same double.
#pragma once

#include <string>
#include <string_view>

// `text` as a quoted JSON string; UTF-8 passes through, control characters, the
// quote and the backslash are escaped, and each byte that is not part of a
// well-formed UTF-8 character becomes U+FFFD, so the line is always valid UTF-8.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest decimal that reads back to exactly `value` (std::to_chars).
// JSON has no NaN or infinity: a non-finite value throws std::domain_error.
void AppendJsonNumber(std::string& out, double value);
