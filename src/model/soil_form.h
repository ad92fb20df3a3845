// The page "地基土层" as texts, and its capture into the soil profile of the
// design record.
#pragma once

#include "soil_profile.h"

#include <array>
#include <string>

// Columns of the layer table, as messages name them.
inline constexpr std::array<const char*, 6> kSoilGridColumns = {
    "名称", "厚度", "重度γ", "压缩模量Es", "承载力特征值fak", "深度修正系数ηd"};
// Columns of row 1 that show page 1's fields (γ, fak, ηd): read from there.
inline constexpr bool SoilCellFromFirstPage(std::size_t row, std::size_t column) {
    return row == 0 && (column == 2 || column == 4 || column == 5);
}
inline constexpr const char* kQuasiPermanentDefault = "0.85";

struct SoilTexts {
    std::string WaterDepthEdit;          // m below ground; empty: no water table
    std::string AllowableSettlementEdit; // mm; empty: settlement not checked
    std::string QuasiPermanentEdit = kQuasiPermanentDefault; // GB 50007-2011 only
    // Layers 1 … 10 from the base down, columns as kSoilGridColumns.
    std::array<std::array<std::string, 6>, kMaxSoilLayers> SoilLayerGrid{};

    bool operator==(const SoilTexts&) const = default;
};

// Whether a row holds a layer: a cell the engineer types in is not blank.
bool SoilRowUsed(const SoilTexts& soil, std::size_t row);

// The page's profile. Layers are the rows down to the last one used; a blank row
// above it, or a text that is not a number, throws InputError naming the cell.
// Row 1's γ, fak and ηd are `gamma`, `fak` and `etad` (page 1). The ratio is
// read only where `readRatio`; otherwise `ratio` stands. The profile is then
// validated against the base depth `d`.
SoilProfile CaptureSoil(const SoilTexts& soil, double gamma, double fak, double etad, double d,
                        bool readRatio, double ratio);
