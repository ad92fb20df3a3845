#include "soil_table_text.h"

#include "sheet_primitives.h"
#include "sheet_text.h"

#include "model/number_text.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string F(double x, int decimals) {
    return FormatFixed(x, decimals);
}

// `text` padded with blanks to `columns` half-width columns.
std::string padded(const std::string& text, int columns) {
    return text +
           std::string(static_cast<std::size_t>(std::max(0, columns - TextColumns(text))), ' ');
}

constexpr int kNameColumns = 16;

} // namespace

std::vector<std::string> SoilBlockLines(const FootingDesign& design) {
    const SoilProfile& soil = design.rec.Soil;
    std::vector<std::string> lines;
    if (soil.layers.empty())
        return lines;
    lines.push_back("地基土层(自基底向下): " +
                    (soil.waterDepth ? "地下水位埋深" + F(*soil.waterDepth, 2) + "m"
                                     : std::string("无地下水")) +
                    ", 水位以下取γ-10; " +
                    (soil.allowableSettlement
                         ? "地基变形允许值[s]=" + F(*soil.allowableSettlement, 1) + "mm;"
                         : std::string("未给出地基变形允许值[s];")));
    lines.push_back("土层  " + padded("名称", kNameColumns) +
                    "厚度(m)  γ(kN/m^3)   Es(MPa)   fak(kPa)    ηd");
    for (std::size_t k = 0; k < soil.layers.size(); ++k) {
        const SoilLayer& l = soil.layers[k];
        lines.push_back(FormatInt(static_cast<long long>(k + 1), 4) + "  " +
                        LiteralCarets(padded(l.name, kNameColumns)) +
                        FormatFixed(l.thickness, 2, 7) + FormatFixed(l.gamma, 1, 11) +
                        FormatFixed(l.Es, 1, 10) + FormatFixed(l.fak, 1, 11) +
                        FormatFixed(l.etad, 2, 7));
    }
    if (!design.soil.made()) {
        lines.push_back("按GBJ 7-89设计, 不作软弱下卧层验算和地基变形计算;");
        return lines;
    }
    if (design.soil.weakLayers.empty()) {
        lines.push_back("下卧各层fak均不低于持力层, 不需验算软弱下卧层;");
    } else {
        // One row per weaker layer, so that ten layers still leave the page its drawings.
        lines.push_back("软弱下卧层: 土层   z(m)       Es1/Es2  θ(°)  pz(kPa)  pcz(kPa)  "
                        "pz+pcz(kPa)    faz(kPa)  γm(kN/m^3)");
        bool below = false;
        bool above = false;
        for (const WeakLayerResult& w : design.soil.weakLayers) {
            const bool clamped = w.ratioClamped;
            below = below || (clamped && w.Es1 / w.Es2 < 3);
            above = above || (clamped && w.Es1 / w.Es2 >= 3);
            const std::string ratio = F(w.Es1, 1) + "/" + F(w.Es2, 1);
            lines.push_back(
                std::string(12, ' ') + FormatInt(static_cast<long long>(w.layer), 4) +
                FormatFixed(w.z, 2, 7) +
                std::string(std::max<int>(1, 14 - static_cast<int>(ratio.size())), ' ') + ratio +
                FormatFixed(w.theta, 1, 7) + (clamped ? "*" : " ") + FormatFixed(w.pz, 1, 9) +
                FormatFixed(w.pcz, 1, 10) + FormatFixed(w.pz + w.pcz, 1, 13) +
                (w.check.Met() ? " ≤" : " >") + FormatFixed(w.faz, 1, 9) +
                FormatFixed(w.gammaM, 2, 12));
        }
        if (below)
            lines.push_back("    *: Es1/Es2小于3, 按3取θ;");
        if (above)
            lines.push_back("    *: Es1/Es2大于10, 按10取θ;");
    }
    const SettlementResult& s = *design.soil.settlement;
    lines.push_back("地基变形(基础中点): 准永久组合基底压力" + F(design.soil.pq, 1) + "kPa, p0=" +
                    F(s.p0, 1) + "kPa, Δz=" + F(s.deltaZ, 1) + "m, zn=" + F(s.zn, 2) + "m;");
    std::string result = "    Ēs=" + F(s.EsMean, 2) + "MPa, ψs=" + F(s.psiS, 3) +
                         ", s′=" + F(s.sPrime, 1) + "mm, s=ψs·s′=" + F(s.s, 1) + "mm";
    if (s.check.applies)
        result += (s.check.Met() ? "≤" : ">") + std::string("[s]=") + F(s.check.capacity, 1) + "mm";
    lines.push_back(result + ";");
    if (s.noAdditionalPressure)
        lines.push_back("    p0≤0, 基础不引起附加沉降;");
    if (s.continuedIntoSofter)
        lines.push_back("    计算深度以下有较软土层, zn延伸至该层以下;");
    if (s.layersEndAbove)
        lines.push_back("    所给土层浅于地基变形计算深度, 只计算到土层底面, s可能偏小;");
    return lines;
}

int DrawSoilBlock(const SheetState& s, SheetCanvas& c, const FootingDesign& design, int lineNo) {
    const int pitch = LinePitch(s);
    for (const std::string& line : SoilBlockLines(design)) {
        TextOutSup(s, c, 10, std::abs(lineNo * pitch), line);
        ++lineNo;
    }
    return lineNo;
}
