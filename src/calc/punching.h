// The punching check at a face: the area outside the 45° pyramid and the depth
// the check needs there, shared by the footing height, the step sizing and the
// per-step table.
#pragma once

#include "check_figures.h"

#include <optional>

// Area of the base beyond a face of width cAlong (B and c across the face): the
// trapezoid from the face to the base edge, (B - c)(B - c + 2c') / 4, less the two
// corner triangles outside the base, excess² / 4, when excess (how far the
// trapezoid's edge overruns the base's side) is above zero.
double PunchingArea(double B, double c, double cAlong, double excess);

// Effective depth h the check needs at a face of width `side`, with s the net
// pressure over the resistance per unit of the section: the pressure on `area` less
// the pyramid equals the resistance on the mean width (side + h) over h, that is the
// positive root of h² + side·h = area·s/(1 + s). Empty when the radicand is negative
// (or not a number); a radicand that overflows gives an infinite depth.
std::optional<double> PunchingDepthRoot(double side, double area, double s);

// The punching section at one face (GB 50007-2011 8.2.8). B and c: the base and
// the block (column or step) along the direction checked; L and face: across it.
// Where face + 2 h0 exceeds L the 45° line leaves the base: the bottom of the
// section is the base side, ab = L, and Al = (B/2 - c/2 - h0) L; otherwise
// ab = face + 2 h0 and Al the area beyond the pyramid, its corners clipped by the
// base. Al is 0 where the pyramid reaches past the base edge (B - c <= 2 h0).
struct PunchingSection {
    double Al = 0;         // m², loaded by the net pressure
    double am = 0;         // m, (at + ab) / 2
    bool baseSide = false; // ab = L
};
PunchingSection PunchingSectionAt(double B, double c, double L, double face, double h0);

// Depth the check at a face needs, with s the net pressure over the resistance per
// unit of the section. baseSide: with the rule above where the 45° line leaves the
// base (GB 50007-2011); otherwise the pyramid's mean width face + h throughout (the
// root of PunchingDepthRoot with the clipped trapezoid), as GBJ 7-89 was designed.
// Empty as PunchingDepthRoot.
std::optional<double> PunchingDepthAt(double B, double c, double L, double face, double s,
                                      bool baseSide);

// The check Fl = pj Al <= resistance am h0 (kN), resistance in kPa (0.7 βhp ft for
// GB 50007-2011). Applies where the section carries load (Al > 0).
CheckFigures PunchingCheck(double B, double c, double L, double face, double h0, double pj,
                           double resistance);
