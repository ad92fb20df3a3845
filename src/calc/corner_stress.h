// Mean additional-stress coefficient ᾱ of GB 50007-2011 Appendix K (Table
// K.0.1-2), computed exactly: the depth average of the Boussinesq vertical stress
// under the corner of a uniformly loaded rectangle.
#pragma once

// ᾱ from the loaded corner down to depth z under a rectangle l × b (any order of
// the sides), z ≥ 0; 0.25 at z = 0. Throws CalcError for a side not above zero,
// a negative depth or a value that is not finite.
double MeanCornerCoefficient(double l, double b, double z);

// ᾱ under the centre of an L × B base: four corner rectangles L/2 × B/2.
double MeanCentreCoefficient(double L, double B, double z);
