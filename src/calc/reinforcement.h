// Design moments at the column faces, reinforcement areas and bars of the base,
// and the largest net corner pressure for the step sizing.
#pragma once

#include "design_code.h"
#include "load_combinations.h"
#include "model/base_rec.h"
#include "model/materials.h"
#include "step_table.h"

#include <memory>
#include <vector>

// Reinforcement area per metre of the width B for M at effective depth h0:
// 1000 M / (0.9 fy h0 B), mm²/m.
double AreaPerMetre(double M, double fy, double h0, double B);

// The other way round: the moment (kN·m) that As (mm²/m) over the width B carries
// at effective depth h0, 0.001 As 0.9 fy h0 B.
double MomentOfArea(double As, double fy, double h0, double B);

struct ReinforcementResult {
    double pjc = 0; // largest net corner pressure over the load sets, kPa (GB 50007-2011:
                    // not below LiftedNetCornerPressure)
    double h0 = 0;  // effective depth H[0] - aas, m
};

struct ColumnFaceLoads {
    double Mx = 0, My = 0; // kN·m at the column faces, γRE·M for a seismic combination
    double pjc = 0;        // net corner pressure (kern formula), times γRE for punching
};

// What one basic combination (index k, for messages) gives at the column faces:
// the net pressures times its factor and its γRE of the action.
ColumnFaceLoads ColumnFaceLoadsOf(const TBaseRec& rec, const DesignCode& code,
                                  const LoadCombination& c, int k);

// The basic combinations (indices) of the largest Mx and of the largest My at the
// column faces, the first of equal ones. Taken from this thread's last
// ReinforcementStage where it worked on the same list, code and plan, else worked out.
struct FaceMomentGoverning {
    int mx = 0;
    int my = 0;
};
FaceMomentGoverning GoverningFaceMoments(const TBaseRec& rec, const DesignCode& code,
                                         const std::shared_ptr<const CombinationList>& basic);

// LiftedNetCornerPressure (GB 50007-2011) with its governing combination, taken from
// this thread's last ReinforcementStage where it worked on the same list, code and
// plan, else worked out.
double KeptLiftedNetCornerPressure(const TBaseRec& rec, const DesignCode& code,
                                   const std::shared_ptr<const CombinationList>& basic,
                                   int* governing);

// Sets Mx, My, fy, Asx, Asy, BarsX, BarsY from the plan, H[0] and the load sets,
// by the code's net-pressure factor, face moment, reinforcement table and bar
// limits.
ReinforcementResult ReinforcementStage(TBaseRec& rec, const DesignCode& code);

// The bars of both directions from the largest required area over the sections of
// the per-step table (column face and every step face, each with its own h0) and
// the column-face areas Asx, Asy: one layer of bars carries every section. h0 is
// the column face's, for the minimum ratio. Asx and Asy stay the column face's.
void BarsForEverySection(TBaseRec& rec, const DesignCode& code,
                         const std::vector<StepTableRow>& rows, double h0);
