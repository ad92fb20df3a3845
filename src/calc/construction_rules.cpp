#include "construction_rules.h"

#include "model/number_text.h"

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
    if (!code.footingChecks)
        return w;
    for (int m = 1; m <= rec.BaseStep; ++m) {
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
