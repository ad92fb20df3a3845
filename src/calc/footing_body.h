// The concrete body of a pad footing as the quantities see it: stepped (blocks
// stacked from the base up) or sloped (an edge slab with a top sloping up to a
// platform round the column); its volume, formwork and blinding.
#pragma once

#include <span>
#include <variant>
#include <vector>

// One rectangular block of a stepped footing, m: widths along x and y, height.
struct FootingBlock {
    double bx = 0;
    double by = 0;
    double height = 0;
};

// Blocks from the base (index 0) up.
struct SteppedBody {
    std::vector<FootingBlock> blocks;
};

// A sloped footing, m: base A (along x) × B (along y), edge height h1, total
// height H, top platform a (along x) × b (along y), centred on the base.
struct SlopedBody {
    double A = 0;
    double B = 0;
    double h1 = 0;
    double H = 0;
    double a = 0;
    double b = 0;
};

using FootingBody = std::variant<SteppedBody, SlopedBody>;

// The blocks of a stepped footing held as today's step arrays: `steps` blocks,
// widths bx[j], by[j] of block j from the base up, h[k] the height from the
// underside to the top of block steps-1-k (h[0] the total height).
SteppedBody SteppedBodyOfSteps(std::span<const double> bx, std::span<const double> by,
                               std::span<const double> h, int steps);

// Throws CalcError, naming the size, for a body no one can build: no blocks, a
// size not a positive finite number, an edge higher than the whole, a platform
// wider than the base.
void CheckFootingBody(const FootingBody& body);

// Prismatoid rule: A·B·h1 + (H − h1)/6·[A·B + (A + a)(B + b) + a·b], m³; checks
// the body first, as CheckFootingBody.
double PrismatoidVolume(const SlopedBody& s);

// Concrete volume, m³: Σ bx·by·height of the blocks, or the prismatoid.
double ConcreteVolume(const FootingBody& body);

// A sloped face of 1 : 3 (rise over run) or flatter is cast without a form.
bool SlopeNeedsFormwork(double rise, double run);

// Formwork area, m²: the vertical sides of every block (of the edge slab of a
// sloped footing); a sloped face steeper than 1 : 3 is formed over its inclined
// area, each direction judged by its own slope.
double FormworkArea(const FootingBody& body);

// The base plan, m: x and y widths of the underside.
struct BasePlan {
    double x = 0;
    double y = 0;
};
BasePlan BasePlanOf(const FootingBody& body);

// Blinding under the base, m³: (x + 2·overhang)(y + 2·overhang)·thickness.
double BlindingVolume(BasePlan base, double thickness, double overhang);
