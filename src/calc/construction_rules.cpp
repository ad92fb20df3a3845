#include "construction_rules.h"

#include "model/number_text.h"
#include "sloped_footing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Diameter of a designation such as "16@150"; 0 where there is none.
int barDiameter(const std::string& bars) {
    int d = 0;
    const auto r = std::from_chars(bars.data(), bars.data() + bars.size(), d);
    return r.ec == std::errc() ? d : 0;
}

} // namespace

bool HasBlinding(const TBaseRec& rec) {
    return rec.Code == CodeEdition::Gbj7_89 || rec.Blinding != 0;
}

int BarCoverMm(const TBaseRec& rec) {
    return HasBlinding(rec) ? kCoverOnBlindingMm : kCoverWithoutBlindingMm;
}

double StepHeight(const TBaseRec& rec, int m) {
    const int n = rec.BaseStep;
    const auto H = [&](int j) { return rec.H[static_cast<std::size_t>(j)]; };
    return m == 1 ? H(n - 1) : H(n - m) - H(n - m + 1);
}

std::vector<ConstructionWarning> ConstructionWarnings(const TBaseRec& rec, const DesignCode& code) {
    std::vector<ConstructionWarning> w;
    const bool sloped = IsSloped(rec);
    if (sloped) {
        for (const bool alongX : {true, false}) {
            const double slope = SlopeRatio(rec, alongX);
            // The tolerance keeps a slope of 1 : 3 to the last bit of a double within.
            if (!(slope > kSlopeLimit + 1e-9))
                continue;
            ConstructionWarning x;
            x.kind = ConstructionWarning::Kind::Slope;
            x.value = slope;
            x.limit = kSlopeLimit;
            x.alongX = alongX;
            x.text = std::string("锥形基础") + (alongX ? "x" : "y") +
                     "向坡面坡度为1:" + FormatFixed(1 / slope, 2) + "，陡于1:3（" +
                     (code.footingChecks ? "GB 50007-2011 8.2.1：" : "") +
                     "坡度不宜大于1:3），坡面需支模浇筑。";
            w.push_back(x);
        }
    }
    if (!code.footingChecks)
        return w;
    if (sloped) {
        const double mm = std::round(1000 * rec.Slope.EdgeHeight);
        if (mm < kSlopedEdgeLowMm) {
            ConstructionWarning x;
            x.kind = ConstructionWarning::Kind::EdgeHeight;
            x.value = mm;
            x.limit = kSlopedEdgeLowMm;
            x.text = "锥形基础边缘高度h1=" + FormatFixed(mm, 0) +
                     "mm，小于GB 50007-2011 8.2.1宜取的" + std::to_string(kSlopedEdgeLowMm) +
                     "mm。";
            w.push_back(x);
        }
    }
    for (int m = 1; !sloped && m <= rec.BaseStep; ++m) {
        const double mm = std::round(1000 * StepHeight(rec, m));
        if (mm >= kStepHeightLowMm && mm <= kStepHeightHighMm)
            continue;
        ConstructionWarning x;
        x.step = m;
        x.value = mm;
        x.limit = mm < kStepHeightLowMm ? kStepHeightLowMm : kStepHeightHighMm;
        x.text = "第" + std::to_string(m) + "阶（自下而上）高度" + FormatFixed(mm, 0) + "mm，" +
                 (mm < kStepHeightLowMm ? "小于" : "大于") + "GB 50007-2011 8.2.1每阶宜取的" +
                 FormatFixed(x.limit, 0) + "mm。";
        w.push_back(x);
    }
    const int d = std::max(barDiameter(rec.BarsX), barDiameter(rec.BarsY));
    const int cover = BarCoverMm(rec);
    const double need = cover + d / 2.0;
    const double aas = std::round(1000 * rec.aas * 10) / 10; // to 0.1 mm, as entered
    if (aas < need) {
        ConstructionWarning x;
        x.kind = ConstructionWarning::Kind::BarCover;
        x.value = aas;
        x.limit = need;
        x.cover = cover;
        x.diameter = d;
        x.text = "钢筋合力点至底面距离as=" + FormatFixed(aas, 1) + "mm，小于保护层厚度" +
                 std::to_string(cover) + "mm（" + (HasBlinding(rec) ? "有垫层" : "无垫层") +
                 "）加钢筋半径" + FormatFixed(d / 2.0, 1) + "mm，即" + FormatFixed(need, 1) +
                 "mm（GB 50007-2011 8.2.1）。";
        w.push_back(x);
    }
    return w;
}
