// The figures of one check of the design, in the form of an entry of the design's
// list of checks: what is checked, the demand against the capacity, the unit and
// the clause that asks for it.
#pragma once

#include <string>

struct CheckFigures {
    bool applies = false;  // false: the clause asks nothing here (not listed)
    std::string id;        // "shear-x-1", "local-compression", "punching-y-2"
    std::string title;     // what is checked, as the sheet says it
    std::string clause;    // "GB 50007-2011 8.2.9"
    const char* unit = ""; // of demand and capacity
    double demand = 0;
    double capacity = 0;
    // The combination the demand comes from: its index in the basic list (the
    // standard list where `standardList`); -1 where the demand is not a load's.
    int combination = -1;
    bool standardList = false;

    bool Met() const { return demand <= capacity; }
    // demand / capacity; 0 where there is no demand.
    double Ratio() const { return demand == 0 ? 0 : demand / capacity; }
};
