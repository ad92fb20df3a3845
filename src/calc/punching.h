// The punching check at a face: the area outside the 45° pyramid and the depth
// the check needs there, shared by the footing height and the per-step table.
#pragma once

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
