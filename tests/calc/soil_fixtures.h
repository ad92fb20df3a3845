// Layered subsoil under a footing for the weak-layer and settlement tests.
#pragma once

#include "calc/soil_check.h"
#include "model/soil_profile.h"

#include <string>
#include <vector>

inline SoilLayer Layer(std::string name, double t, double gamma, double Es, double fak,
                       double etad) {
    return {std::move(name), t, gamma, Es, fak, etad};
}

inline SoilProfile Profile(std::vector<SoilLayer> layers) {
    SoilProfile p;
    p.layers = std::move(layers);
    return p;
}
