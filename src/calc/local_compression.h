// Local compression of the footing under a column of stronger concrete
// (GB 50007-2011 8.2.7-4 with GB 50010-2010 D.5.1, plain concrete, ω = 1.0: the
// top of the footing has no indirect reinforcement).
#pragma once

#include "check_figures.h"
#include "design_code.h"
#include "model/base_rec.h"
#include "model/materials.h"

// fc of the column's concrete: the footing's for ColumnGrade 0, else the row of the
// edition's concrete table. Throws CalcError for a grade the table has not.
double ColumnFc(const TBaseRec& rec, const DesignCode& code);

// Fl <= ω βl 0.85 fc Al (kN), id "local-compression": Fl the largest axial force of
// the basic combination, Al = bc hc, βl = √(Ab/Al), Ab = (bc + 2c)(hc + 2c) with c
// the smallest of the distances from the column faces to the edges of the top step
// (x and y), bc and hc; fc the footing's. Applies under GB 50007-2011 where the
// column's fc exceeds the footing's.
CheckFigures LocalCompressionCheck(const TBaseRec& rec, const DesignCode& code, double fcFooting,
                                   double fcColumn);
