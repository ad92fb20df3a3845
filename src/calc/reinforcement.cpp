#include "reinforcement.h"

#include "bar_selection.h"
#include "base_pressure.h"
#include "checked_math.h"
#include "load_combinations.h"
#include "net_pressure.h"

#include <cstring>

double AreaPerMetre(double M, double fy, double h0, double B) {
    return CheckedDiv(1000 * M, 0.9 * fy * h0 * B, {"钢筋面积"},
                      "钢筋强度设计值fy为零，或有效高度、基础宽度为零");
}

double MomentOfArea(double As, double fy, double h0, double B) {
    return 0.001 * As * 0.9 * fy * h0 * B;
}

ColumnFaceLoads ColumnFaceLoadsOf(const TBaseRec& rec, const DesignCode& code,
                                  const LoadCombination& c, int k) {
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    const double F = c.loads.F;
    const double bending = c.StrengthFactor(StrengthAction::Bending);
    ColumnFaceLoads f;
    const double ex = NetEccentricityX(rec, c.loads, k);
    const NetPressures nx = NetPressureRule(F, rec.G, rec.A, Bx, By, ex, rec.Bc, bending, k);
    f.My = code.FaceMoment(Bx, rec.Bc, By, rec.Hc, nx.pjmax, nx.pjI);
    const double ey = NetEccentricityY(rec, c.loads, k);
    const NetPressures ny = NetPressureRule(F, rec.G, rec.A, By, Bx, ey, rec.Hc, bending, k);
    f.Mx = code.FaceMoment(By, rec.Hc, Bx, rec.Bc, ny.pjmax, ny.pjI);
    f.pjc =
        CornerNetPressure(F, rec.A, Bx, ex, By, ey, c.StrengthFactor(StrengthAction::Punching), k);
    return f;
}

namespace {

// What ColumnFaceLoadsOf reads of the record besides the combination.
struct FacePlan {
    double H0, Bx, By, Bc, Hc, G, A;
};

FacePlan FacePlanOf(const TBaseRec& rec) {
    return {rec.H[0], rec.Bx[0], rec.By[0], rec.Bc, rec.Hc, rec.G, rec.A};
}

// The governing moments of the thread's last ReinforcementStage. The list is
// held, so a later list cannot take its address.
struct KeptFaceMoments {
    std::shared_ptr<const CombinationList> list;
    const DesignCode* code = nullptr;
    FacePlan plan{};
    FaceMomentGoverning governing;
    bool hasLifted = false; // GB 50007-2011 only
    double lifted = 0;
    int liftedGoverning = 0;
};
thread_local KeptFaceMoments keptFaceMoments;

// The first combination of the largest moment (NaN never governs).
struct FaceMomentMax {
    FaceMomentGoverning at;
    double Mx = -1, My = -1;
    void take(const ColumnFaceLoads& f, int k) {
        if (f.Mx > Mx) {
            Mx = f.Mx;
            at.mx = k;
        }
        if (f.My > My) {
            My = f.My;
            at.my = k;
        }
    }
};

} // namespace

namespace {

bool keptFor(const TBaseRec& rec, const DesignCode& code,
             const std::shared_ptr<const CombinationList>& basic) {
    const FacePlan plan = FacePlanOf(rec);
    const KeptFaceMoments& kept = keptFaceMoments;
    return kept.list == basic && kept.code == &code &&
           std::memcmp(&kept.plan, &plan, sizeof plan) == 0;
}

} // namespace

double KeptLiftedNetCornerPressure(const TBaseRec& rec, const DesignCode& code,
                                   const std::shared_ptr<const CombinationList>& basic,
                                   int* governing) {
    if (keptFaceMoments.hasLifted && keptFor(rec, code, basic)) {
        // LiftedNetCornerPressure sets the index only where a combination counts.
        if (keptFaceMoments.lifted > 0)
            *governing = keptFaceMoments.liftedGoverning;
        return keptFaceMoments.lifted;
    }
    return LiftedNetCornerPressure(rec, code, governing);
}

FaceMomentGoverning GoverningFaceMoments(const TBaseRec& rec, const DesignCode& code,
                                         const std::shared_ptr<const CombinationList>& basic) {
    if (keptFor(rec, code, basic))
        return keptFaceMoments.governing;
    FaceMomentMax most;
    for (int k = 0; k < static_cast<int>(basic->size()); ++k)
        most.take(ColumnFaceLoadsOf(rec, code, (*basic)[static_cast<std::size_t>(k)], k), k);
    return most.at;
}

ReinforcementResult ReinforcementStage(TBaseRec& rec, const DesignCode& code) {
    ClearFloatFlags();
    ReinforcementResult r;
    const auto keptBasic = KeptCombinationsOf(rec, code, CombinationKind::Basic);
    const CombinationList& basic = *keptBasic;
    rec.Mx = 0;
    rec.My = 0;
    const double Bx = rec.Bx[0];
    const double By = rec.By[0];
    FaceMomentMax most;
    for (int k = 0; k < static_cast<int>(basic.size()); ++k) {
        const ColumnFaceLoads f =
            ColumnFaceLoadsOf(rec, code, basic[static_cast<std::size_t>(k)], k);
        most.take(f, k);
        if (!(rec.My >= f.My))
            rec.My = f.My;
        if (!(rec.Mx >= f.Mx))
            rec.Mx = f.Mx;
        if (!(r.pjc >= f.pjc))
            r.pjc = f.pjc;
    }
    // GB 50007-2011: where the base is partly lifted, the exact corner pressure may
    // exceed the kern formula's; the steps are sized with the larger.
    double lifted = 0;
    int liftedGoverning = 0;
    if (code.footingChecks) {
        lifted = LiftedNetCornerPressure(rec, code, &liftedGoverning);
        if (r.pjc < lifted)
            r.pjc = lifted;
    }
    r.h0 = rec.H[0] - rec.aas;
    // A cover as deep as the footing leaves no lever arm: the areas would divide by
    // zero or turn negative.
    if (!(r.h0 > 0))
        ThrowCalcError({"有效高度h0"}, "基础高度H不大于钢筋合力点至底面距离as",
                       "基础高度过小或as过大");
    rec.fy = GetFy(code.Tables(), rec);
    if (!(rec.fy > 0))
        ThrowCalcError({"钢筋面积"}, "钢筋强度设计值fy不大于零",
                       "钢筋类别为“其它”时fy输入为0或负数");
    rec.Asx = AreaPerMetre(rec.Mx, rec.fy, r.h0, Bx);
    rec.Asy = AreaPerMetre(rec.My, rec.fy, r.h0, By);
    CheckedFinite(rec.Mx, {"弯矩Mx"}, "荷载或尺寸数值过大");
    CheckedFinite(rec.My, {"弯矩My"}, "荷载或尺寸数值过大");
    CheckFloatFlags("弯矩和钢筋面积");
    // The face loads raised no checked flag and threw nothing: the same
    // combinations on the same plan give the same governing ones.
    keptFaceMoments = {keptBasic,          &code,  FacePlanOf(rec), most.at,
                       code.footingChecks, lifted, liftedGoverning};
    const BarOptions barOptions = code.BarLimits(rec);
    rec.BarsX = SelectBars(barOptions, rec.Asx, r.h0, "x");
    rec.BarsY = SelectBars(barOptions, rec.Asy, r.h0, "y");
    return r;
}

void BarsForEverySection(TBaseRec& rec, const DesignCode& code,
                         const std::vector<StepTableRow>& rows, double h0) {
    double Asx = rec.Asx;
    double Asy = rec.Asy;
    for (const StepTableRow& row : rows) {
        if (!(Asx >= row.Asx))
            Asx = row.Asx;
        if (!(Asy >= row.Asy))
            Asy = row.Asy;
    }
    if (Asx == rec.Asx && Asy == rec.Asy)
        return; // the column face governs: the bars of the reinforcement stage
    const BarOptions barOptions = code.BarLimits(rec);
    rec.BarsX = SelectBars(barOptions, Asx, h0, "x");
    rec.BarsY = SelectBars(barOptions, Asy, h0, "y");
}
