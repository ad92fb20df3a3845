// The geometry of the plan and section in millimetres, and the dimension texts
// both drawings write.
#include "sheet_fixtures.h"

#include "sheet/footing_geometry.h"

#include <gtest/gtest.h>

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

} // namespace
