#include "step_table.h"

#include "base_pressure.h"
#include "design_code.h"
#include "load_combinations.h"
#include "model/design_error.h"
#include "net_pressure.h"
#include "punching.h"
#include "reinforcement.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table checks every step with the kern formulas for the net pressure, for
// every load set, also where 6e exceeds the width: it is a display of the
// sections, worked out once with the design. Under GB 50007-2011 the punching
// pressure is not taken below the exact one of a partly lifted base.

namespace {

std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string rowName(int i) {
    return "基础阶号" + std::to_string(i);
}

// The message is composed only for a fault: these run for every row of every
// design. `row` (1 = the base) names the step the fault is in; 0: none.
std::string fault(std::string_view what, int row) {
    return "每阶验算表：" + (row > 0 ? rowName(row) : std::string()) + std::string(what);
}

void requireNonZero(double v, std::string_view what, int row = 0) {
    if (v == 0 || !std::isfinite(v))
        throw CalcError(fault(what, row));
}

void requireFinite(double v, std::string_view what, int row = 0) {
    if (!std::isfinite(v))
        throw CalcError(fault(what, row) + "不是有效数值（溢出），请检查基础尺寸和荷载。");
}

// The depth the punching check needs at the block (`root`, empty where its
// radicand is negative). The row's ratio is h0 over it.
double punchingNeed(std::optional<double> root, double area, int row, const char* dir) {
    if (!root || !std::isfinite(*root))
        throw CalcError("每阶验算表：" + rowName(row) + "的" + dir +
                        "向冲切计算中出现负数开方（冲切面积为" + num(area) +
                        " m²），该阶或上柱比基础底面还宽，请检查基础尺寸。");
    const double need = *root;
    if (need == 0)
        throw CalcError("每阶验算表：" + rowName(row) + "的" + dir +
                        "向冲切所需有效高度为零（除数为零）：该阶或上柱与基础底面同宽，"
                        "或基底净反力为零，请检查基础尺寸和荷载。");
    return need;
}

} // namespace

std::vector<StepTableRow> ComputeStepTable(TBaseRec& rec) {
    const int n = rec.BaseStep;
    if (n < 1 || n > 6)
        throw CalcError("每阶验算表：基础阶数为" + std::to_string(n) +
                        "，应为1～6阶，请先完成基础计算。");
    if (EditionEntry(rec.Code).loads != EnteredLoads::LoadCases &&
        (rec.Loads.empty() || rec.Loads.size() > 6))
        throw CalcError("每阶验算表：荷载组数为" + std::to_string(rec.Loads.size()) +
                        "，应为1～6组，请检查荷载输入。");
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    const double A = rec.A;
    requireNonZero(Bx, "基础底面x向宽度Bx为零（除数为零），请先完成基础计算。");
    requireNonZero(By, "基础底面y向宽度By为零（除数为零），请先完成基础计算。");
    requireNonZero(A, "基础底面积A为零（除数为零），请先完成基础计算。");
    requireNonZero(rec.ft, "混凝土抗拉强度设计值ft为零（除数为零），请检查混凝土强度等级。");
    const DesignCode& code = DesignCodeOf(rec.Code);
    const auto keptStandard = KeptCombinationsOf(rec, code, CombinationKind::Standard);
    const CombinationList& standard = *keptStandard;
    for (std::size_t j = 0; j < standard.size(); ++j)
        if (const double F = standard[j].loads.F; F == 0 || !std::isfinite(F))
            throw CalcError(fault("第" + std::to_string(j + 1) +
                                      "组荷载的轴力F为零，无法计算偏心距（除数为零），"
                                      "请检查荷载输入。",
                                  0));
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    // GB 50007-2011: punching is loaded with the larger of the kern formula's
    // corner pressure and the exact one of a partly lifted base.
    int liftedGoverning = 0;
    const double lifted = code.footingChecks
                              ? KeptLiftedNetCornerPressure(rec, code, keptBasic, &liftedGoverning)
                              : 0;
    // Per combination, what no section changes: worked out with the first row, in
    // its order (so that a fault is told as before), and kept for the others.
    struct Combination {
        double bending, ex, ey, corner;
        NetPressures xEdges, yEdges;
    };
    // Up to 16 combinations (every entered-set edition) on the stack: no allocation.
    std::array<Combination, 16> few;
    std::vector<Combination> many;
    if (basic.size() > few.size())
        many.resize(basic.size());
    Combination* const kept = many.empty() ? few.data() : many.data();
    std::vector<StepTableRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        StepTableRow row;
        row.i = i;
        row.Bx = rec.Bx[i - 1];
        row.By = rec.By[i - 1];
        row.H = rec.H[i - 1];

        // The block whose faces the section runs along.
        const double ix = i == 1 ? rec.Bc : rec.Bx[n - i + 1];
        const double iy = i == 1 ? rec.Hc : rec.By[n - i + 1];
        double Mxi = 0, Myi = 0, pjc = 0;
        // The kern factors of the row's two sections, the same for every combination:
        // worked out where the first combination needs them, as before.
        double xFactor = 0, yFactor = 0;
        bool xKnown = false, yKnown = false;
        for (int j = 0; j < static_cast<int>(basic.size()); ++j) {
            const LoadCombination& c = basic[static_cast<std::size_t>(j)];
            Combination& cj = kept[j];
            const double F = c.loads.F;
            if (i == 1) {
                cj.bending = c.StrengthFactor(StrengthAction::Bending);
                cj.ex = NetEccentricityX(rec, c.loads, j);
                cj.xEdges = KernEdgePressures(F, A, Bx, cj.ex, j);
            }
            if (cj.xEdges.inKern && !xKnown) {
                xFactor = KernSectionFactor(Bx, ix, j);
                xKnown = true;
            }
            const NetPressures nx =
                NetPressuresAtKnownSection(cj.xEdges, Bx, cj.ex, ix, cj.bending, xFactor, j);
            double M = code.FaceMoment(Bx, ix, By, iy, nx.pjmax, nx.pjI);
            if (!(Myi >= M)) {
                Myi = M;
                row.myCombination = j;
            }

            if (i == 1) {
                cj.ey = NetEccentricityY(rec, c.loads, j);
                cj.yEdges = KernEdgePressures(F, A, By, cj.ey, j);
            }
            if (cj.yEdges.inKern && !yKnown) {
                yFactor = KernSectionFactor(By, iy, j);
                yKnown = true;
            }
            const NetPressures ny =
                NetPressuresAtKnownSection(cj.yEdges, By, cj.ey, iy, cj.bending, yFactor, j);
            M = code.FaceMoment(By, iy, Bx, ix, ny.pjmax, ny.pjI);
            if (!(Mxi >= M)) {
                Mxi = M;
                row.mxCombination = j;
            }

            if (i == 1)
                cj.corner = CornerNetPressure(F, A, Bx, cj.ex, By, cj.ey,
                                              c.StrengthFactor(StrengthAction::Punching), j);
            const double v = cj.corner;
            if (!(pjc >= v)) {
                pjc = v;
                row.punchingCombination = j;
            }
        }

        if (pjc < lifted) {
            pjc = lifted;
            row.punchingCombination = liftedGoverning;
        }
        for (const double v : {Mxi, Myi, pjc})
            requireFinite(v, "的弯矩或基底净反力", i);

        const double h0 = rec.H[i - 1] - rec.aas;
        rec.fy = GetFy(code.Tables(), rec);
        requireNonZero(rec.fy, "钢筋强度设计值fy为零（除数为零），请检查钢筋类别或输入的fy。");
        requireNonZero(h0,
                       "的有效高度h0为零（阶高等于钢筋距底边距离aas，除数为零），"
                       "请检查阶高和aas。",
                       i);
        const double Asx = AreaPerMetre(Mxi, rec.fy, h0, Bx);
        const double Asy = AreaPerMetre(Myi, rec.fy, h0, By);

        const double s = pjc / code.PunchingResistance(rec.ft, rec.H[i - 1]);
        requireNonZero(s + 1, "的冲切压力比s等于−1（除数为零），请检查荷载输入。", i);

        const double Ax = PunchingArea(Bx, ix, iy, Bx + iy - By - ix);
        requireFinite(Ax, "的x向冲切面积", i);
        // GB 50007-2011 8.2.8: the section ends at the base side where the 45° line
        // leaves the base.
        const bool baseSide = code.footingChecks;
        row.needX = punchingNeed(PunchingDepthAt(Bx, ix, By, iy, s, baseSide), Ax, i, "x");
        row.rx = h0 / row.needX;

        const double Ay = PunchingArea(By, iy, ix, By + ix - Bx - iy);
        requireFinite(Ay, "的y向冲切面积", i);
        row.needY = punchingNeed(PunchingDepthAt(By, iy, Bx, ix, s, baseSide), Ay, i, "y");
        row.ry = h0 / row.needY;

        row.h0 = h0;
        row.Mx = Mxi;
        row.My = Myi;
        row.Asx = Asx;
        row.Asy = Asy;
        for (const double v : {row.Mx, row.My, row.Asx, row.Asy, row.rx, row.ry})
            requireFinite(v, "的弯矩、配筋或冲切比", i);
        rows.push_back(row);
    }
    return rows;
}
