// The plan and the section of the footing as geometry in millimetres (x to the
// right, y up), computed from the record, with the dimension texts: what the
// sheet draws at its drawing scale and the DXF file writes in real size.
#pragma once

#include "model/base_rec.h"

#include <optional>
#include <string>
#include <vector>

// A length of the footing. The record's metres are kept as they are because the
// sheet computes its positions from them, so its rounding stays what it was.
struct Length {
    double m = 0;
    // Millimetres to the micrometre, without the binary noise of the metres
    // (38 × 0.1 m is 3.8000000000000003 m): a 3.8 m base is 3800 mm exactly.
    double mm() const;
};

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// One dimension: the two stations it spans along its axis (mm) and the whole
// millimetres written on it.
struct Dimension {
    double from = 0, to = 0;
    long long text = 0;
};

// A rectangle of the plan centred on the plan's origin.
struct PlanOutline {
    Length bx, by;
};

struct FootingGeometry {
    int steps = 0;
    // The base, the steps from the bottom up and the column last (BaseStep + 1).
    std::vector<PlanOutline> outlines;
    // The top of every step above the underside, the total height first (H).
    std::vector<Length> levels;

    // Along x from the left: the set-back of each step from the one below, the
    // column, the set-backs on the right (2 · BaseStep + 1 segments; the plan
    // and the section share it). Stations from the centre.
    std::vector<Dimension> widthChain;
    Dimension width;
    // Along y, the same for the plan.
    std::vector<Dimension> depthChain;
    Dimension depth;
    // Step heights from the underside up; the total only with more than one step.
    std::vector<Dimension> heightChain;
    std::optional<Dimension> height;

    // The section along x as a closed outline: the underside, the faces and tops
    // of the steps and the top under the column; x from the axis, y from the
    // underside, no point repeated.
    std::vector<Point> profile;
    // The bottom bars: a layer aas above the underside reaching to 50 mm from
    // each face, and the designations of both directions.
    double barLevel = 0;
    double barHalfLength = 0;
    std::string barsX, barsY;

    double columnHalfWidth() const { return outlines.back().bx.mm() / 2; }
};

// Needs 1 <= BaseStep <= 6 and finite lengths (CheckSheetInput); throws CalcError
// when a dimension is too large to be written as a whole number.
FootingGeometry BuildFootingGeometry(const TBaseRec& rec);
