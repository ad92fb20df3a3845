#include "lifted_base.h"

#include "checked_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

// The pressure plane minimises the convex function
//   Φ(θ) = ½·∫max(0, q)² − θ·target,  q = θ0 + θ1·s + θ2·t,
// whose gradient is the residual of the three equilibrium equations and whose
// Hessian is the matrix of moments of the contact area. Newton steps with a
// backtracking line search therefore converge from any start with some contact,
// quadratically near the solution. The work is done on the base mapped to the
// square s, t ∈ [−2, 0] with the most compressed corner at the origin and the
// pressure in units of N/A, so that θ0 is the corner pressure itself and nothing
// cancels for a small contact area near that corner.

namespace {

constexpr const char* kPmax = "最大基底压力pmax";

struct Point {
    double s, t;
};

// Area, first and second moments of the contact polygon.
struct Moments {
    double a0 = 0, s = 0, t = 0, ss = 0, st = 0, tt = 0;
};

struct Plane {
    double q0, qs, qt; // corner value and slopes, in N/A per unit of s and t

    double at(Point p) const { return q0 + qs * p.s + qt * p.t; }
};

constexpr Point kSquare[4] = {{-2, -2}, {0, -2}, {0, 0}, {-2, 0}}; // counter-clockwise

// The part of the square where the plane is not negative, a convex polygon of up
// to five corners, and its moments by Green's theorem; `corner` is the plane at
// each corner of the square. Any cut of the square.
Moments PolygonMoments(const double (&corner)[4]) {
    Point poly[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const int next = i == 3 ? 0 : i + 1;
        const Point a = kSquare[i];
        const Point b = kSquare[next];
        const double qa = corner[i];
        const double qb = corner[next];
        if (qa >= 0)
            poly[n++] = a;
        if ((qa > 0 && qb < 0) || (qa < 0 && qb > 0)) {
            const double u = qa / (qa - qb);
            poly[n++] = {a.s + u * (b.s - a.s), a.t + u * (b.t - a.t)};
        }
    }
    Moments m;
    for (int i = 0; i < n; ++i) {
        const Point a = poly[i];
        const Point b = poly[i + 1 == n ? 0 : i + 1]; // no division per corner
        const double c = a.s * b.t - b.s * a.t;
        m.a0 += c;
        m.s += (a.s + b.s) * c;
        m.t += (a.t + b.t) * c;
        m.ss += (a.s * a.s + a.s * b.s + b.s * b.s) * c;
        m.tt += (a.t * a.t + a.t * b.t + b.t * b.t) * c;
        m.st += (a.s * b.t + 2 * a.s * a.t + 2 * b.s * b.t + b.s * a.t) * c;
    }
    // Multiplications by the reciprocals in place of five divisions.
    constexpr double sixth = 1.0 / 6;
    constexpr double twelfth = 1.0 / 12;
    constexpr double twentyFourth = 1.0 / 24;
    m.a0 *= 0.5;
    m.s *= sixth;
    m.t *= sixth;
    m.ss *= twelfth;
    m.tt *= twelfth;
    m.st *= twentyFourth;
    return m;
}

// Moments of the right triangle with its right angle at (s0, t0) and legs a along s
// and b along t (each signed: the side it runs to).
Moments RightTriangle(double s0, double t0, double a, double b) {
    const double area = std::fabs(a * b) / 2;
    const double a3 = a / 3, b3 = b / 3;
    return {area,
            area * (s0 + a3),
            area * (t0 + b3),
            area * (s0 * s0 + 2 * s0 * a3 + a * a / 6),
            area * (s0 * t0 + s0 * b3 + t0 * a3 + a * b / 12),
            area * (t0 * t0 + 2 * t0 * b3 + b * b / 6)};
}

Moments operator+(const Moments& x, const Moments& y) {
    return {x.a0 + y.a0, x.s + y.s, x.t + y.t, x.ss + y.ss, x.st + y.st, x.tt + y.tt};
}

// The strip −2 <= s <= 0, h <= t <= 0.
Moments StripAlongS(double h) {
    const double area = -2 * h;
    return {area, -area, -h * h, area * (4.0 / 3), h * h, -2 * h * h * h / 3};
}

Moments SwapAxes(const Moments& m) {
    return {m.a0, m.t, m.s, m.tt, m.st, m.ss};
}

// The contact area between the sides s = −2 and s = 0, above the line through
// (−2, tl) and (0, tr): a strip and the triangle between the strip and the line.
Moments TrapezoidAlongS(double tl, double tr) {
    if (tl >= tr)
        return StripAlongS(tl) + RightTriangle(0, tl, -2, tr - tl);
    return StripAlongS(tr) + RightTriangle(-2, tr, 2, tl - tr);
}

// The moments of the contact area in closed form for the cuts a plane falling
// from the compressed corner makes (none, a far-corner triangle off, a trapezoid
// left, a corner triangle left), else by the polygon.
Moments ContactMoments(const Plane& q) {
    const double corner[4] = {q.at(kSquare[0]), q.at(kSquare[1]), q.at(kSquare[2]),
                              q.at(kSquare[3])};
    const double c00 = corner[0], c10 = corner[1], c11 = corner[2], c01 = corner[3];
    if (c11 >= 0 && c10 >= 0 && c01 >= 0) {
        if (c00 >= 0)
            return {4, -4, -4, 16.0 / 3, 4, 16.0 / 3};
        // The square less the lifted triangle at (−2, −2).
        const Moments off = RightTriangle(-2, -2, 2 * c00 / (c00 - c10), 2 * c00 / (c00 - c01));
        return {4 - off.a0,        -4 - off.s, -4 - off.t,
                16.0 / 3 - off.ss, 4 - off.st, 16.0 / 3 - off.tt};
    }
    if (c11 >= 0 && c00 < 0) {
        if (c10 < 0 && c01 >= 0)
            return TrapezoidAlongS(-2 + 2 * c00 / (c00 - c01), -2 + 2 * c10 / (c10 - c11));
        if (c01 < 0 && c10 >= 0)
            return SwapAxes(
                TrapezoidAlongS(-2 + 2 * c00 / (c00 - c10), -2 + 2 * c01 / (c01 - c11)));
        if (c10 < 0 && c01 < 0)
            return RightTriangle(0, 0, -2 * c11 / (c11 - c01), -2 * c11 / (c11 - c10));
    }
    return PolygonMoments(corner);
}

// ∫q·{1, s, t} over the contact area.
std::array<double, 3> Resultants(const Plane& q, const Moments& m) {
    return {q.q0 * m.a0 + q.qs * m.s + q.qt * m.t, q.q0 * m.s + q.qs * m.ss + q.qt * m.st,
            q.q0 * m.t + q.qs * m.st + q.qt * m.tt};
}

// Φ of the plane for the targets.
double Objective(const Plane& q, const Moments& m, const std::array<double, 3>& target) {
    const double energy = q.q0 * q.q0 * m.a0 + q.qs * q.qs * m.ss + q.qt * q.qt * m.tt +
                          2 * (q.q0 * q.qs * m.s + q.q0 * q.qt * m.t + q.qs * q.qt * m.st);
    return energy / 2 - (q.q0 * target[0] + q.qs * target[1] + q.qt * target[2]);
}

thread_local std::uint64_t solveCount = 0;

[[noreturn]] void NotConverged(int loadSet) {
    ThrowCalcError({kPmax, loadSet},
                   "基础部分脱开时的基底压力迭代超过" + std::to_string(kMaxLiftedBaseSteps) +
                       "步仍未收敛",
                   "合力作用点过于接近基础底面边缘或角点");
}

} // namespace

LiftedPressure SolveLiftedPressure(double N, double ex, double ey, double Bx, double By,
                                   int loadSet) {
    ++solveCount;
    if (!(N > 0))
        ThrowCalcError({kPmax, loadSet}, "竖向荷载N不大于零",
                       "该组轴力F与基础及其上土重G之和为零或负数");
    if (!(Bx > 0 && By > 0))
        ThrowCalcError({kPmax, loadSet}, "基础底面尺寸不大于零", "基础底面尺寸为零");
    if (!(ex >= 0 && ey >= 0 && 2 * ex < Bx && 2 * ey < By))
        ThrowCalcError({kPmax, loadSet}, "合力作用点位于基础底面边缘或以外",
                       "基础底面尺寸过小，或该组弯矩、剪力过大");
    // Targets ∫q, ∫q·s, ∫q·t with q = p/(N/A) over the square of area 4.
    const std::array<double, 3> target = {4, -4 * (1 - 2 * ex / Bx), -4 * (1 - 2 * ey / By)};
    // The start, exact where a closed form exists so that one step confirms it,
    // else near enough to save a step or two: outside the kern with both
    // eccentricities beyond an eighth of the base, the pyramid over the corner
    // triangle with legs 4·(1 − 2e/B) (exact beyond a quarter); with one beyond a
    // sixth, the one-way triangle of pressure over a strip of depth
    // c = 3·(1 − 2e/B) (exact for a resultant on the axis), tilted about the
    // base's centre line across it to carry the other moment; else the linear
    // distribution of full contact, positive at the corner.
    const double u = 2 * ex / Bx, v = 2 * ey / By;
    Plane q{1 + 6 * ex / Bx + 6 * ey / By, 6 * ex / Bx, 6 * ey / By};
    if (u >= 0.25 && v >= 0.25) {
        const double corner = 1.5 / ((1 - u) * (1 - v));
        q = {corner, corner / (4 * (1 - u)), corner / (4 * (1 - v))};
    } else if (3 * u > 1 && u > v) {
        const double c = 3 * (1 - u), tilt = 6 * v / c;
        q = {4 / c + tilt, 4 / (c * c), tilt};
    } else if (3 * v > 1) {
        const double c = 3 * (1 - v), tilt = 6 * u / c;
        q = {4 / c + tilt, tilt, 4 / (c * c)};
    }
    Moments m = ContactMoments(q);
    bool converged = false;
    for (int step = 0; step < kMaxLiftedBaseSteps && !converged; ++step) {
        const std::array<double, 3> r = Resultants(q, m);
        const double g[3] = {r[0] - target[0], r[1] - target[1], r[2] - target[2]};
        // Newton step d = −H⁻¹·g by the adjugate: one division and no root in a
        // chain (Cholesky had three of each). H is positive definite while the
        // contact area is not empty, which the line search keeps; its leading
        // minors say so.
        const double c00 = m.ss * m.tt - m.st * m.st;
        const double c01 = m.t * m.st - m.s * m.tt;
        const double c02 = m.s * m.st - m.t * m.ss;
        const double c11 = m.a0 * m.tt - m.t * m.t;
        const double c12 = m.s * m.t - m.a0 * m.st;
        const double c22 = m.a0 * m.ss - m.s * m.s;
        const double det = m.a0 * c00 + m.s * c01 + m.t * c02;
        if (!(m.a0 > 0 && c22 > 0 && det > 0))
            NotConverged(loadSet);
        const double minusInverse = -1 / det;
        const double d0 = (c00 * g[0] + c01 * g[1] + c02 * g[2]) * minusInverse;
        const double d1 = (c01 * g[0] + c11 * g[1] + c12 * g[2]) * minusInverse;
        const double d2 = (c02 * g[0] + c12 * g[1] + c22 * g[2]) * minusInverse;

        const double scale = std::fabs(q.q0) + 2 * std::fabs(q.qs) + 2 * std::fabs(q.qt);
        const double size = std::fabs(d0) + 2 * std::fabs(d1) + 2 * std::fabs(d2);
        if (size <= 1e-5 * scale) {
            // Close to the solution Newton converges quadratically: full steps, which
            // a line search could not judge once Φ changes by less than its rounding.
            // A step of 1e-9 leaves an error at rounding level.
            q = {q.q0 + d0, q.qs + d1, q.qt + d2};
            m = ContactMoments(q);
            converged = size <= 1e-9 * scale;
            continue;
        }
        const double phi = Objective(q, m, target);
        const double slope = g[0] * d0 + g[1] * d1 + g[2] * d2;
        double u = 1;
        for (int halving = 0;; ++halving) {
            if (halving > 60)
                NotConverged(loadSet);
            const Plane trial{q.q0 + u * d0, q.qs + u * d1, q.qt + u * d2};
            const Moments mt = ContactMoments(trial);
            if (Objective(trial, mt, target) <= phi + 1e-4 * u * slope) {
                q = trial;
                m = mt;
                break;
            }
            u /= 2;
        }
    }
    if (!converged)
        NotConverged(loadSet);
    // The equilibrium must hold to rounding; anything else is no solution.
    const std::array<double, 3> r = Resultants(q, m);
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(r[i] - target[i]) <= 1e-9 * 4))
            NotConverged(loadSet);
    const double unit = CheckedDiv(N, Bx * By, {kPmax, loadSet}, "基础底面尺寸为零");
    LiftedPressure p;
    p.pmax = CheckedFinite(unit * q.q0, {kPmax, loadSet}, kOverflowCause);
    p.bx = CheckedFinite(unit * q.qs * 2 / Bx, {kPmax, loadSet}, kOverflowCause);
    p.by = CheckedFinite(unit * q.qt * 2 / By, {kPmax, loadSet}, kOverflowCause);
    return p;
}

namespace {

// The last solves of this thread, keyed on the bits of their inputs: a design
// solves the same load set on the same plan several times over (the pressure sweep
// after the plan sweep, the basic combinations after the standard ones, every
// shear section), and a solve costs as much as the rest of a pass.
struct RememberedSolve {
    std::uint64_t key[5];
    LiftedPressure p;
};

constexpr int kRemembered = 16;

struct SolveMemo {
    RememberedSolve entries[kRemembered];
    int size = 0;
    int next = 0;
};

thread_local SolveMemo memo;

} // namespace

LiftedPressure ExactLiftedPressure(double N, double ex, double ey, double Bx, double By,
                                   int loadSet) {
    const std::uint64_t key[5] = {std::bit_cast<std::uint64_t>(N), std::bit_cast<std::uint64_t>(ex),
                                  std::bit_cast<std::uint64_t>(ey),
                                  std::bit_cast<std::uint64_t>(Bx),
                                  std::bit_cast<std::uint64_t>(By)};
    SolveMemo& m = memo;
    for (int i = 0; i < m.size; ++i) {
        const RememberedSolve& r = m.entries[i];
        if (r.key[0] == key[0] && r.key[1] == key[1] && r.key[2] == key[2] && r.key[3] == key[3] &&
            r.key[4] == key[4])
            return r.p;
    }
    const LiftedPressure p = SolveLiftedPressure(N, ex, ey, Bx, By, loadSet);
    RememberedSolve& slot = m.entries[m.next];
    std::copy(key, key + 5, slot.key);
    slot.p = p;
    m.next = (m.next + 1) % kRemembered;
    if (m.size < kRemembered)
        ++m.size;
    return p;
}

void ForgetLiftedSolves() {
    memo.size = 0;
    memo.next = 0;
}

std::uint64_t LiftedBaseSolves() {
    return solveCount;
}

std::array<double, 3> LiftedPressureResultants(const LiftedPressure& p, double Bx, double By) {
    const Plane q{p.pmax, p.bx * Bx / 2, p.by * By / 2}; // in kPa per unit of s and t
    const std::array<double, 3> r = Resultants(q, ContactMoments(q));
    const double quarter = Bx * By / 4; // dA = quarter·ds·dt
    // x = Bx/2·(s + 1), y = By/2·(t + 1)
    return {quarter * r[0], quarter * Bx / 2 * (r[1] + r[0]), quarter * By / 2 * (r[2] + r[0])};
}
