#include "soil_form.h"

#include "design_error.h"
#include "number_text.h"

#include <string_view>

namespace {

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

double real(const std::string& text, const std::string& field) {
    double v = 0;
    if (!ParseReal(text, v))
        throw InputError("“" + field + "”中的“" + text +
                         "”不是数字，请在“地基土层”页改正后再计算。");
    return v;
}

std::string cell(std::size_t row, std::size_t column) {
    return "地基土层表第" + std::to_string(row + 1) + "行" + kSoilGridColumns[column];
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool SoilRowUsed(const SoilTexts& soil, std::size_t row) {
    const auto& cells = soil.SoilLayerGrid[row];
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (!SoilCellFromFirstPage(row, c) && !blank(cells[c]))
            return true;
    return false;
}

SoilProfile CaptureSoil(const SoilTexts& soil, double gamma, double fak, double etad, double d,
                        bool readRatio, double ratio) {
    SoilProfile profile;
    if (!blank(soil.WaterDepthEdit))
        profile.waterDepth = real(soil.WaterDepthEdit, "地下水位埋深");
    if (!blank(soil.AllowableSettlementEdit))
        profile.allowableSettlement = real(soil.AllowableSettlementEdit, "地基变形允许值[s]");
    profile.quasiPermanentRatio =
        readRatio ? real(soil.QuasiPermanentEdit, "准永久组合与标准组合之比") : ratio;
    std::size_t used = 0;
    for (std::size_t r = 0; r < kMaxSoilLayers; ++r)
        if (SoilRowUsed(soil, r))
            used = r + 1;
    for (std::size_t r = 0; r < used; ++r) {
        const auto& cells = soil.SoilLayerGrid[r];
        if (!SoilRowUsed(soil, r))
            throw InputError("地基土层表第" + std::to_string(r + 1) +
                             "行是空行，土层应自基底向下连续填写。请在“地基土层”页改正后再计算。");
        SoilLayer layer;
        layer.name = trimmed(cells[0]);
        layer.thickness = real(cells[1], cell(r, 1));
        layer.Es = real(cells[3], cell(r, 3));
        if (r == 0) {
            layer.gamma = gamma;
            layer.fak = fak;
            layer.etad = etad;
        } else {
            layer.gamma = real(cells[2], cell(r, 2));
            layer.fak = real(cells[4], cell(r, 4));
            layer.etad = real(cells[5], cell(r, 5));
        }
        profile.layers.push_back(layer);
    }
    ValidateSoilProfile(profile, d);
    return profile;
}
