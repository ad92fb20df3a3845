// Bar designations such as 14@150 read back into the diameter and spacing they name.
#pragma once

#include <string_view>

// Bottom bars of one direction: diameter and centre spacing, whole mm.
struct BarLayout {
    int d = 0;
    int spacing = 0;
};

// Reads what SelectBars writes: the diameter, "@", the spacing, both whole numbers
// of mm greater than 0. `direction` ("x" or "y") names the bars in the message.
// Throws CalcError for anything else (a spacing of 0 included).
BarLayout ParseBarDesignation(std::string_view text, std::string_view direction);
