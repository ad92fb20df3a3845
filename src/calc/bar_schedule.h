// The bottom bars of a pad footing counted, cut and weighed: the rows of its bar
// schedule (钢筋表).
//
// Directions: the x bars (BarsX, area Asx) resist Mx, the moment of the base's
// projections in y at the column faces, so they run along y; they are spread over
// the x width. The y bars (BarsY, area Asy) run along x and are spread over the y
// width. The bottom section along x shows the x bars as dots.
#pragma once

#include "bar_designation.h"
#include "footing_body.h"

#include <string>
#include <vector>

// GB 50007-2011 8.2.1-5: a side of 2.5 m or more lets every bar but the outermost
// two be cut to 0.9 of the side, placed alternately.
inline constexpr double kShortenedBarSide = 2.5; // m
inline constexpr double kShortenedBarRatio = 0.9;

// Mass per metre of a bar of diameter d mm, kg/m: 0.00617·d².
double BarMassPerMetre(int d);

enum class BarShape {
    Straight,
};

// One mark of the schedule.
struct BarScheduleRow {
    std::string mark;     // x1, x2, y1, …
    char direction = 'x'; // 'x': a bar of BarsX (runs along y); 'y': of BarsY
    int d = 0;            // mm
    BarShape shape = BarShape::Straight;
    bool staggered = false; // cut to 0.9 of the side, placed alternately
    int count = 0;
    double length = 0;      // cut length of one bar, m (whole mm)
    double totalLength = 0; // m
    double mass = 0;        // kg
};

// The schedule's words for a mark: its shape ("直筋") and, for the shortened bars,
// the remark "0.9倍边长，交错布置" (empty otherwise).
const char* BarShapeText(BarShape shape);
const char* BarRemark(const BarScheduleRow& row);

// The marks of one direction. `along`: the side the bars run along; `across`: the
// width they are spread over; `endCover`: from each face to the bar ends and to the
// outermost bars; all m. count = whole spacings within across − 2·endCover, plus
// one. Length along − 2·endCover, rounded down to the whole mm (the cover never
// shrinks); where along ≥ 2.5 m and there are more than two bars, the inner bars
// are cut to 0.9·along rounded up to the whole mm — a second mark — unless that is
// no shorter. Throws CalcError naming the direction for a width or length not
// greater than zero, or a count beyond any schedule.
std::vector<BarScheduleRow> DirectionBars(char direction, BarLayout bars, double along,
                                          double across, double endCover);

// Both directions of a footing with this base plan: the x marks, then the y marks.
std::vector<BarScheduleRow> FootingBars(BasePlan base, BarLayout barsX, BarLayout barsY,
                                        double endCover);
