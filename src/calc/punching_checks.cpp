#include "punching_checks.h"

#include "punching.h"

#include <string>

std::vector<CheckFigures> PunchingChecks(const TBaseRec& rec, const DesignCode& code, double pj) {
    std::vector<CheckFigures> checks;
    const int n = rec.BaseStep;
    for (const bool alongX : {true, false}) {
        const char* axis = alongX ? "x" : "y";
        for (int i = 1; i <= n; ++i) {
            const double bx = i == 1 ? rec.Bc : rec.Bx[static_cast<std::size_t>(n - i + 1)];
            const double by = i == 1 ? rec.Hc : rec.By[static_cast<std::size_t>(n - i + 1)];
            const double H = rec.H[static_cast<std::size_t>(i - 1)];
            const double h0 = H - rec.aas;
            CheckFigures f = alongX ? PunchingCheck(rec.Bx[0], bx, rec.By[0], by, h0, pj,
                                                    code.PunchingResistance(rec.ft, H))
                                    : PunchingCheck(rec.By[0], by, rec.Bx[0], bx, h0, pj,
                                                    code.PunchingResistance(rec.ft, H));
            if (!f.applies)
                continue;
            f.id = std::string("punching-") + axis + "-" + std::to_string(i);
            f.title = (i == 1 ? std::string("柱与基础交接处")
                              : "基础变阶处（截面" + std::to_string(i) + "）") +
                      axis + "向受冲切";
            checks.push_back(f);
        }
    }
    return checks;
}
