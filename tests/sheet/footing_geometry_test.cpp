// The geometry of the plan and section in millimetres, and the dimension texts
// both drawings write.
#include "sheet_fixtures.h"

#include "sheet/footing_geometry.h"

#include "model/design_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<long long> texts(const std::vector<Dimension>& chain) {
    std::vector<long long> out;
    for (const Dimension& d : chain)
        out.push_back(d.text);
    return out;
}

// The form's defaults design 38 plan moduli of 0.1 m: 3.8000000000000003 m.
TEST(FootingGeometry, FormDefaultsInWholeMillimetres) {
    const TBaseRec rec = FormDefaultsDesign();
    ASSERT_NE(rec.Bx[0], 3.8);
    const FootingGeometry g = BuildFootingGeometry(rec);
    ASSERT_EQ(g.outlines.size(), 3u);
    EXPECT_EQ(g.outlines[0].bx.mm(), 3800.0);
    EXPECT_EQ(g.outlines[0].by.mm(), 3800.0);
    EXPECT_EQ(g.outlines[0].bx.m, rec.Bx[0]); // the sheet's positions start from these
    EXPECT_EQ(g.width.from, -1900.0);
    EXPECT_EQ(g.width.to, 1900.0);
    EXPECT_EQ(texts(g.widthChain), (std::vector<long long>{1000, 700, 400, 700, 1000}));
    EXPECT_EQ(g.widthChain[1].from, -900.0);
    EXPECT_EQ(g.widthChain[1].to, -200.0);
    EXPECT_EQ(texts(g.heightChain), (std::vector<long long>{450, 450}));
    ASSERT_TRUE(g.height);
    EXPECT_EQ(g.height->text, 900);
    // Closed outline: underside, left faces and tops, the top under the column,
    // right tops and faces.
    const std::vector<Point> profile{{-1900, 0},  {-1900, 450}, {-900, 450}, {-900, 900},
                                     {-200, 900}, {200, 900},   {900, 900},  {900, 450},
                                     {1900, 450}, {1900, 0}};
    EXPECT_EQ(g.profile, profile);
    EXPECT_EQ(g.barLevel, 50.0);
    EXPECT_EQ(g.barHalfLength, 1860.0); // 40 mm from the faces, as the bar schedule cuts them
    EXPECT_EQ(g.columnHalfWidth(), 200.0);
}

TEST(FootingGeometry, StepsAndTheirTexts) {
    const struct {
        const char* name;
        int steps;
        std::vector<double> bx, h;
        std::vector<long long> widths, heights;
        bool total;
        std::size_t profilePoints;
    } cases[] = {
        {"one step", 1, {2.0, 0.4}, {0.5}, {800, 400, 800}, {500}, false, 6},
        {"three steps",
         3,
         {3.0, 1.7, 1.0, 0.4},
         {1.0, 0.70, 0.35},
         {650, 350, 300, 400, 300, 350, 650},
         {350, 350, 300},
         true,
         14},
        // A step as wide as the one below: a set-back of 0, no point twice.
        {"equal widths",
         2,
         {3.0, 3.0, 0.4},
         {1.0, 0.5},
         {0, 1300, 400, 1300, 0},
         {500, 500},
         true,
         8},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.BaseStep = c.steps;
        for (std::size_t k = 0; k < c.bx.size(); ++k)
            rec.Bx[k] = rec.By[k] = c.bx[k];
        for (std::size_t k = 0; k < c.h.size(); ++k)
            rec.H[k] = c.h[k];
        const FootingGeometry g = BuildFootingGeometry(rec);
        EXPECT_EQ(texts(g.widthChain), c.widths) << c.name;
        EXPECT_EQ(texts(g.depthChain), c.widths) << c.name;
        EXPECT_EQ(texts(g.heightChain), c.heights) << c.name;
        EXPECT_EQ(g.height.has_value(), c.total) << c.name;
        EXPECT_EQ(g.profile.size(), c.profilePoints) << c.name;
        for (std::size_t i = 1; i < g.profile.size(); ++i)
            EXPECT_FALSE(g.profile[i] == g.profile[i - 1]) << c.name << " point " << i;
        EXPECT_EQ(g.profile.front(), (Point{-c.bx[0] * 500, 0})) << c.name;
        EXPECT_EQ(g.profile.back(), (Point{c.bx[0] * 500, 0})) << c.name;
    }
}

long long wholeMm(double m) {
    return std::llround(m * 1000);
}

// A sloped footing as designed: the plan's base, platform and column nested, the
// slope's lines from the platform's corners out to the base's, the section's
// edge h1 high sloping up to the platform at H; the chains base, platform,
// column and h1, H − h1, H. A ledge of 0: the platform is the column.
TEST(FootingGeometry, SlopedFootingFromItsRecord) {
    for (const double ledge : {0.05, 0.0}) {
        const FootingDesign design = SlopedDesign(0.3, ledge);
        const TBaseRec& rec = design.rec;
        const std::string what = "ledge " + std::to_string(ledge);
        ASSERT_EQ(rec.BaseStep, 1) << what;
        ASSERT_GT(rec.H[0], 0.3) << what;
        const FootingGeometry g = BuildFootingGeometry(rec);
        EXPECT_TRUE(g.sloped);
        const double b = rec.Bx[0] * 500, d = rec.By[0] * 500, h = rec.H[0] * 1000;
        const double p = rec.Bc * 500 + ledge * 1000, q = rec.Hc * 500 + ledge * 1000;
        const double c = rec.Bc * 500;
        std::vector<double> halves{b};
        if (ledge > 0)
            halves.push_back(p);
        halves.push_back(c);
        ASSERT_EQ(g.outlines.size(), halves.size()) << what;
        for (std::size_t k = 0; k < halves.size(); ++k)
            EXPECT_DOUBLE_EQ(g.outlines[k].bx.mm() / 2, halves[k]) << what << " outline " << k;
        EXPECT_DOUBLE_EQ(g.outlines[1].by.mm() / 2, ledge > 0 ? q : rec.Hc * 500) << what;

        const long long run = wholeMm((rec.Bx[0] - rec.Bc - 2 * ledge) / 2);
        const long long col = wholeMm(rec.Bc);
        const std::vector<long long> widths = ledge > 0
                                                  ? std::vector<long long>{run, 50, col, 50, run}
                                                  : std::vector<long long>{run, col, run};
        EXPECT_EQ(texts(g.widthChain), widths) << what;
        EXPECT_EQ(g.width.text, wholeMm(rec.Bx[0])) << what;
        EXPECT_EQ(texts(g.heightChain), (std::vector<long long>{300, wholeMm(rec.H[0]) - 300}))
            << what;
        ASSERT_TRUE(g.height);
        EXPECT_EQ(g.height->text, wholeMm(rec.H[0])) << what;
        EXPECT_DOUBLE_EQ(g.heightChain[1].from, 300.0) << what;

        // Underside, left edge, slope, platform and the column's place, mirrored.
        std::vector<Point> profile{{-b, 0}, {-b, 300}, {-p, h}};
        if (ledge > 0)
            profile.push_back({-c, h});
        for (std::size_t i = profile.size(); i-- > 0;)
            profile.push_back({-profile[i].x, profile[i].y});
        ASSERT_EQ(g.profile.size(), profile.size()) << what;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            EXPECT_NEAR(g.profile[i].x, profile[i].x, 1e-9) << what << " point " << i;
            EXPECT_NEAR(g.profile[i].y, profile[i].y, 1e-9) << what << " point " << i;
        }
        // Each corner of the platform to the base's corner on its side.
        ASSERT_EQ(g.slopeLines.size(), 4u) << what;
        for (const auto& [from, to] : g.slopeLines) {
            EXPECT_NEAR(std::fabs(from.x), p, 1e-9) << what;
            EXPECT_NEAR(std::fabs(from.y), ledge > 0 ? q : rec.Hc * 500, 1e-9) << what;
            EXPECT_NEAR(to.x, std::copysign(b, from.x), 1e-9) << what;
            EXPECT_NEAR(to.y, std::copysign(d, from.y), 1e-9) << what;
        }
        EXPECT_EQ(g.barLevel, rec.aas * 1000) << what;
    }
}

// No slope to draw: the platform reaching the base's edge, or an edge height
// not between the underside and the top.
TEST(FootingGeometry, SlopedFootingWithoutASlopeIsRefused) {
    const struct {
        const char* name;
        double bx, by, edge, ledge;
        const char* says;
    } cases[] = {
        {"platform as wide as the base", 0.5, 2.0, 0.3, 0.05, "柱边平台500mm×500mm不小于基础底面"},
        {"platform deeper than the base", 2.0, 0.4, 0.3, 0.05, "不小于基础底面2000mm×400mm"},
        {"edge as high as the footing", 2.0, 2.0, 0.5, 0.05, "边缘高度h1=500mm"},
        {"no edge", 2.0, 2.0, 0.0, 0.05, "应大于零且小于基础高度H=500mm"},
    };
    for (const auto& c : cases) {
        TBaseRec rec = ThreeStepFooting();
        rec.Shape = FootingShape::Sloped;
        rec.BaseStep = 1;
        rec.Bx = {c.bx, 0.4};
        rec.By = {c.by, 0.4};
        rec.H = {0.5};
        rec.Slope = {c.edge, c.ledge};
        try {
            (void)BuildFootingGeometry(rec);
            ADD_FAILURE() << c.name << ": drawn";
        } catch (const CalcError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

} // namespace
