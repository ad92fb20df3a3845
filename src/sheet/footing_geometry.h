// The plan and the section of the footing as geometry in millimetres (x to the
// right, y up), computed from the record, with the dimension texts: what the
// sheet draws at its drawing scale and the DXF file writes in real size.
#pragma once

#include "model/base_rec.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // Sloped (锥形): one slab whose top slopes from the base's edge, h1 high, up
    // to a platform around the column, H high.
    bool sloped = false;
    // The base, the steps from the bottom up and the column last (BaseStep + 1);
    // sloped: the base, the platform (where it is wider than the column) and the
    // column.
    std::vector<PlanOutline> outlines;
    // The top of every step above the underside, the total height first (H);
    // sloped: H and the edge height h1.
    std::vector<Length> levels;
    // Sloped: the plan's four lines of the slope, each from a corner of the
    // platform (outlines[1]) to the base's corner beyond it.
    std::vector<std::pair<Point, Point>> slopeLines;

    // Along x from the left: the set-back of each outline from the one below,
    // the column, the set-backs on the right (2 · outlines.size() − 1 segments;
    // the plan and the section share it). Stations from the centre.
    std::vector<Dimension> widthChain;
    Dimension width;
    // Along y, the same for the plan.
    std::vector<Dimension> depthChain;
    Dimension depth;
    // Step heights from the underside up; the total only with more than one step.
    // Sloped: h1, H − h1 and the total H.
    std::vector<Dimension> heightChain;
    std::optional<Dimension> height;

    // The section along x as a closed outline: the underside, the faces and tops
    // of the steps (sloped: the edge, the slope and the platform) and the top under
    // the column; x from the axis, y from the underside, no point repeated.
    std::vector<Point> profile;
    // The bottom bars: a layer aas above the underside reaching to the cover
    // (barCover mm, as the bar schedule cuts them) from each face, and the
    // designations of both directions.
    double barLevel = 0;
    double barHalfLength = 0;
    int barCover = 0;
    std::string barsX, barsY;

    double columnHalfWidth() const { return outlines.back().bx.mm() / 2; }
    // The outlines above the base: the steps and the column, or the platform and
    // the column.
    int rises() const { return static_cast<int>(outlines.size()) - 1; }
};

// Needs 1 <= BaseStep <= 6 and finite lengths (CheckSheetInput); throws CalcError
// when a dimension is too large to be written as a whole number, and for a sloped
// footing (Shape, BaseStep = 1, H[0] the total height) whose platform is not
// narrower than its base or whose edge height is not between 0 and H.
FootingGeometry BuildFootingGeometry(const TBaseRec& rec);

// ---- Where the annotations go ----
// Along a chain in millimetres of the footing (the stations of Dimension); across
// it in sheet units of paper (1/180 inch, 7.085 per mm) from the outline, as the
// sheet's gaps of 20 to 120 units are.

// The text of a medium: the drawing scale, the text height and a measure of a
// text's width, both in sheet units.
struct AnnotationFont {
    int scaleDenom = 100;
    double height = 20;
    std::function<double(std::string_view)> width;
};

// Where one dimension text stands: its centre along the chain and the distance
// from the outline of the line its bottom stands on. Not moved: on its dimension
// line between its ticks, where the sheet always put it.
struct TextPlace {
    double at = 0;     // mm
    double across = 0; // sheet units
    bool moved = false;
};

// One chain with its overall dimension. A text too wide for its ticks goes to a
// staggered row beyond the ticks' ends; the overall line and the extension lines
// of the base move out past the rows, and an overall text too wide for the base
// goes beyond those.
struct ChainPlaces {
    std::vector<TextPlace> chain;
    std::optional<TextPlace> overall;
    double chainLine = 0;   // sheet units from the outline
    double tickEnd = 0;     // the steps' extension lines end here
    double overallLine = 0; // where the overall dimension line runs (if any)
    double baseTickEnd = 0; // the base's extension lines end here
};

// The bar designations under the section: beside their leaders between the faces
// (the sheet's place) or, where they do not fit there, outside the faces with the
// leaders' shoulders run out to them.
struct BarLabelPlaces {
    bool outside = false;
};

struct AnnotationPlaces {
    ChainPlaces width;  // below the plan and below the section
    ChainPlaces depth;  // left of the plan
    ChainPlaces height; // left of the section
    BarLabelPlaces bars;
};

// Sheet units between a text and the nearest line or text.
inline constexpr double kAnnotationGap = 2;

// No two texts overlap and no line of the drawing crosses a text, for the texts
// as `font` measures them.
AnnotationPlaces PlaceAnnotations(const FootingGeometry& g, const AnnotationFont& font);
