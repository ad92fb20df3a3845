// Final settlement at the base's centre, GB 50007-2011 5.3.5 – 5.3.8:
// s = ψs·Σ p0/Esi·(zi·ᾱi − zi−1·ᾱi−1) down to zn, checked against [s] where given.
#pragma once

#include "soil_check.h"

#include "model/soil_profile.h"

#include <vector>

// ψs of Table 5.3.5: linear in Ēs (end values outside 2.5 … 20 MPa) and between
// the rows p0 ≤ 0.75 fak and p0 ≥ fak.
double SettlementFactor(double EsMean, double p0, double fak);

// Δz of Table 5.3.7 from the base width b: 0.3 m up to 2 m, 0.6 up to 4, 0.8 up
// to 8, 1.0 above.
double SettlementBandDepth(double b);

// Mean base pressure of the quasi-permanent combination under GB 50007-2011:
// the column's standard axial force F times the ratio, with the weight G of
// footing and soil on it (permanent), over the base area A.
double QuasiPermanentPressure(double F, double G, double A, double ratio);

// One layer's part of s′ down to zn (the last one cut at zn).
struct SettlementRow {
    std::size_t layer = 0;  // 1-based
    double zTop = 0;        // below the base, m
    double zBottom = 0;     // m
    double alphaBottom = 0; // ᾱ at zBottom (centre of the base)
    double Es = 0;          // MPa
    double sPrime = 0;      // Δs′i, mm
};

struct SettlementResult {
    double p0 = 0;     // additional pressure at base level, quasi-permanent, kPa
    double deltaZ = 0; // m
    double zn = 0;     // m below the base
    double EsMean = 0; // Ēs, MPa
    double psiS = 0;   // ψs
    double sPrime = 0; // mm
    double s = 0;      // mm
    // The layers given end above the depth 5.3.7 asks for: s is computed to their
    // bottom and is too small by what lies below.
    bool layersEndAbove = false;
    // zn was taken deeper because a softer layer lies below the first depth found
    // (5.3.7: continue through it).
    bool continuedIntoSofter = false;
    bool noAdditionalPressure = false; // p0 ≤ 0: no settlement from the footing
    std::vector<SettlementRow> rows;
    SoilCheck check; // id settlement: s against [s]; applies only where [s] is given
};

// pq is the mean base pressure of the quasi-permanent combination (kPa). zn is
// the first depth on a 0.1 m grid, at least Δz, where the band Δz above it settles
// at most 0.025 of s′ to it. The profile is validated by the caller and has at
// least one layer.
SettlementResult SettlementOf(const BaseOnSoil& base, const SoilProfile& profile, double pq);
