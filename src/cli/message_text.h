// Messages for a terminal: file names and table cells go into them as typed, so
// control characters are shown escaped ("\x1b"), never sent as they are — an
// escape sequence would drive the terminal, a NUL would cut the message.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte below 0x20 and 0x7F written as \xNN (and "\" as "\\"
// before such an escape would be ambiguous: a backslash is doubled).
std::string EscapeControls(std::string_view text);
