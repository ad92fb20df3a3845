#include "footing_shape.h"

#include "base_rec.h"

double PlatformX(const FootingInput& input) {
    return input.Bc + 2 * input.Slope.Ledge;
}

double PlatformY(const FootingInput& input) {
    return input.Hc + 2 * input.Slope.Ledge;
}
