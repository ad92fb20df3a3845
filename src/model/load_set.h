// One set of loads at the column base: the axial force (absolute value), the
// moments about x and y and the shears along x and y. kN and kN·m.
#pragma once

struct LoadSet {
    double F = 0;
    double Mx = 0;
    double My = 0;
    double Qx = 0;
    double Qy = 0;
};
