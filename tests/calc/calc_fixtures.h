// Records the calculation tests start from: the form's defaults and the worked
// examples, built through the same capture the main window uses.
#pragma once

#include "model/base_rec.h"
#include "model/form_texts.h"

inline TBaseRec Captured(const FormTexts& form) {
    TBaseRec rec;
    CaptureForm(form, rec);
    return rec;
}

// The load set that cycles under a loop without repeat detection.
inline FormTexts CyclingForm() {
    FormTexts c;
    c.fkEdit = "394.3";
    c.netabEdit = "3.0";
    c.netadEdit = "4.4";
    c.gammaEdit = "18.8";
    c.gamma0Edit = "17.1";
    c.dEdit = "1.2";
    c.HtEdit = "1.4";
    c.gammaGEdit = "20";
    c.BxdivByEdit = "1.3";
    c.BcEdit = "0.5";
    c.HcEdit = "0.35";
    c.aasstr = "70";
    c.BaseSizeSnapBox = "10";
    c.BaseHSnapBox = "50";
    c.HminEdit = "300";
    c.alfabEdit = "1.0";
    c.alfahEdit = "1.15";
    c.CStr = 3;     // C25
    c.SteelStr = 4; // "LL550级(成盘供应)"
    c.LoadGrid[0] = {"3883.9", "-800", "-800", "150", "-32.3"};
    return c;
}

// Six load sets, several with resultants outside the kern.
inline FormTexts SixLoadSetForm() {
    FormTexts c;
    c.LoadNumEdit = "6";
    c.LoadGrid = {{{"2000", "100", "100", "22", "-34"},
                   {"600", "900", "300", "40", "-60"},
                   {"1500", "-600", "500", "-30", "20"},
                   {"500", "200", "-800", "80", "10"},
                   {"2500", "50", "60", "5", "5"},
                   {"400", "-500", "-600", "-50", "50"}}};
    return c;
}

// The record on entry to the step sizing of the three-step worked example: a 3.0 m
// square base 1.0 m high under a 0.4 m column, one centric load of 1500 kN.
inline TBaseRec StepExampleRecord() {
    TBaseRec rec = Captured(FormTexts{});
    rec.Bx[0] = rec.By[0] = 3.0;
    rec.A = 9.0;
    rec.H[0] = 1.0;
    rec.G = rec.gammaG * rec.Ht * rec.A;
    rec.Loads.resize(1);
    rec.Loads[0].F = 1500;
    rec.Loads[0].Mx = rec.Loads[0].My = rec.Loads[0].Qx = rec.Loads[0].Qy = 0;
    rec.ft = 1.1;
    return rec;
}
