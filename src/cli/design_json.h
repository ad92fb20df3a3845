// One designed project file as one line of JSON (JSON Lines): the results of the
// record, the steps and the per-step table, or the error that stopped it.
#pragma once

#include "project_design.h"

#include <string>
#include <string_view>

// What a line is about: a project file (key "file": its name without directory
// and extension) or a row of a load table (keys "name" and "line").
struct DesignSubject {
    std::string name;
    int tableLine = 0; // 0 for a project file
};

// Keys: file (or name and line), ok, error (only when not ok); when ok also type
// (the footing type, J-1 …), warnings (the checks the design fails, Chinese
// texts, empty when none), f, A, G, p, pmax, pmin,
// ft, fy, Mx, My, Asx, Asy, BaseStep, Bx, By (BaseStep + 1 entries, the last the
// column), H (BaseStep entries), BarsX, BarsY, passes, steps (the per-step
// table, sizes in whole millimetres) and checks (each check of the design in its
// order: id, clause, title, demand, capacity, unit, ratio, ok). Where the page
// "地基土层" holds layers also water_depth (m, null: none), layers (as entered:
// name, thickness, gamma, Es, fak, etad) and, where the edition makes the
// check, settlement (s and s_prime mm, zn m, psi_s, Es_mean MPa, p0 kPa). Ends
// with a line feed.
std::string DesignJsonLine(const DesignSubject& subject, const ProjectDesign& project,
                           std::string_view type);
