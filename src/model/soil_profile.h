// What lies below the base: the water table, the layers from the base down and
// the settlement limits, as the engineer enters them. Lengths m, γ kN/m³,
// Es MPa, fak kPa, [s] mm.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxSoilLayers = 10;

// One layer; the first is the bearing layer, whose γ, fak and ηd are those of
// the form's first page.
struct SoilLayer {
    std::string name; // UTF-8, may be empty
    double thickness = 0;
    double gamma = 0; // total unit weight; γ − 10 is taken below the water table
    double Es = 0;    // compression modulus over the layer's pressure range
    double fak = 0;
    double etad = 0; // depth correction coefficient ηd
};

struct SoilProfile {
    std::optional<double> waterDepth;          // below ground; none: no water table
    std::vector<SoilLayer> layers;             // from the base down
    std::optional<double> allowableSettlement; // [s]; none: computed, not checked
    double quasiPermanentRatio = 0.85;         // quasi-permanent over standard (GB 50007-2011)
};

// "第3层土（淤泥质黏土）", k 1-based; the name is left out when empty.
std::string SoilLayerText(std::size_t k, const std::string& name);

// Throws InputError naming the layer and the quantity for a value no calculation
// can use: more than ten layers, a thickness, γ or Es not above zero, a negative
// fak or ηd, a layer below the water table with γ not above 10, a negative water
// depth, [s] not above zero, a ratio outside (0, 1]. baseDepth is the depth of
// the base below ground (the layers start there).
void ValidateSoilProfile(const SoilProfile& profile, double baseDepth);
