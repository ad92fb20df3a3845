// Exact contact pressure under a rigid rectangular base that takes no tension:
// the plane p = a + b·x + c·y cut off at zero that carries the load N at (ex, ey).
// Used where a load set's resultant lies outside the kern (a partly lifted base).
#pragma once

#include <array>
#include <cstdint>

// The plane written about the most compressed corner (x = Bx/2, y = By/2, with
// ex, ey >= 0): p(x, y) = max(0, pmax + bx·(x − Bx/2) + by·(y − By/2)).
struct LiftedPressure {
    double pmax = 0; // kPa, at the most compressed corner
    double bx = 0;   // kPa/m
    double by = 0;   // kPa/m
};

// Bound of the Newton steps; the iteration converges quadratically in under 20.
inline constexpr int kMaxLiftedBaseSteps = 100;

// Solves ∫p = N, ∫p·x = N·ex, ∫p·y = N·ey over the Bx × By base (centre at the
// origin) for N > 0 and 0 <= 2·ex < Bx, 0 <= 2·ey < By. `loadSet` names the load set
// in the messages of the errors it throws (CalcError).
LiftedPressure ExactLiftedPressure(double N, double ex, double ey, double Bx, double By,
                                   int loadSet);

// The same solve without the memo of the thread's last solves that
// ExactLiftedPressure answers repeats from (bit for bit the same result).
LiftedPressure SolveLiftedPressure(double N, double ex, double ey, double Bx, double By,
                                   int loadSet);

// Empties this thread's memo: each design starts with none, so that a design
// takes the same time however often it is repeated.
void ForgetLiftedSolves();

// Solves performed by this thread so far (the memo's answers not counted).
std::uint64_t LiftedBaseSolves();

// ∫p, ∫p·x and ∫p·y over the base for a given plane (kN, kN·m, kN·m): the load the
// pressure carries and its moments about the centre.
std::array<double, 3> LiftedPressureResultants(const LiftedPressure& p, double Bx, double By);
