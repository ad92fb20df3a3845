#include "hand_sizes.h"

#include "base_pressure.h"
#include "bearing_capacity.h"
#include "checked_math.h"
#include "model/design_error.h"
#include "reinforcement.h"
#include "step_table.h"

#include <charconv>
#include <string>

namespace {

constexpr const char* kColumns[3] = {"Bxi(m)", "Byi(m)", "Hi(m)"};

std::string number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

[[noreturn]] void refuse(int row, int column, const std::string& what) {
    throw InputError(std::string("“") + kStepTableTitle + "”第" + std::to_string(row) + "行 " +
                     kColumns[column] + "：" + what + "请改正后再计算。");
}

} // namespace

void ValidateHandSizes(const TBaseRec& rec) {
    const int n = rec.BaseStep;
    if (n < 1 || n > 6)
        throw InputError("“基础阶数”应为1到6，现为" + std::to_string(n) + "。");
    for (int i = 1; i <= n; ++i) {
        const double v[3] = {rec.Bx[i - 1], rec.By[i - 1], rec.H[i - 1]};
        for (int c = 0; c < 3; ++c)
            if (!(v[c] > 0))
                refuse(i, c, "尺寸和高度应大于0，现为" + number(v[c]) + "。");
        if (i >= 2) {
            const double below[3] = {rec.Bx[i - 2], rec.By[i - 2], rec.H[i - 2]};
            for (int c = 0; c < 2; ++c)
                if (v[c] > below[c])
                    refuse(i, c,
                           number(v[c]) + "大于第" + std::to_string(i - 1) + "行的" +
                               number(below[c]) + "，上一阶不能比下一阶宽。");
            if (v[2] > below[2])
                refuse(i, 2,
                       number(v[2]) + "大于第" + std::to_string(i - 1) + "行的" + number(below[2]) +
                           "，上一阶的高度不能大于下一阶。");
        }
    }
    if (rec.Bx[n - 1] < rec.Bc)
        refuse(n, 0, "顶阶宽度" + number(rec.Bx[n - 1]) + "小于柱宽bc " + number(rec.Bc) + "。");
    if (rec.By[n - 1] < rec.Hc)
        refuse(n, 1, "顶阶宽度" + number(rec.By[n - 1]) + "小于柱高hc " + number(rec.Hc) + "。");
}

void CheckHandSizes(TBaseRec& rec, const DesignCode& code, std::vector<StepTableRow>* steps) {
    ValidateHandSizes(rec);
    ClearFloatFlags();
    double bw = rec.Bx[0];
    if (rec.By[0] < bw)
        bw = rec.By[0];
    if (bw > 6)
        bw = 6;
    DesignBearingCapacity(rec, code, bw);
    rec.A = rec.Bx[0] * rec.By[0];
    rec.G = rec.gammaG * rec.Ht * rec.A;
    PressureSweep(rec, code, rec.H[0]);
    CheckFloatFlags("基底压力");
    rec.ft = GetFt(code.Tables(), rec);
    const ReinforcementResult r = ReinforcementStage(rec, code);
    rec.Bx[rec.BaseStep] = rec.Bc;
    rec.By[rec.BaseStep] = rec.Hc;
    std::vector<StepTableRow> rows = ComputeStepTable(rec);
    BarsForEverySection(rec, code, rows, r.h0);
    if (steps)
        *steps = std::move(rows);
}
