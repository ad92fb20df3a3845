// The footing's shape: stepped (the steps of the step settings) or sloped
// (锥形: a base slab of constant edge height whose top slopes up to a platform
// around the column). Lengths in m.
#pragma once

#include <cstdint>

enum class FootingShape : std::int32_t {
    Stepped = 0,
    Sloped = 1,
};

// What a sloped footing adds to the input. The platform is the column widened
// by Ledge on every side; the total height is the footing's height H[0].
struct SlopedTop {
    double EdgeHeight = 0.3; // h1, height at the base's edge (GB 50007-2011 8.2.1-1: ≥ 0.2 m)
    double Ledge = 0.05;     // platform beyond the column's face on every side (0 allowed)
};

struct FootingInput;

// The top platform of a sloped footing, m: the column widened by the ledge on
// both sides (Bc + 2·Ledge along x, Hc + 2·Ledge along y).
double PlatformX(const FootingInput& input);
double PlatformY(const FootingInput& input);
