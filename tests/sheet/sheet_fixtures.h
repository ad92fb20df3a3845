// Records and helpers shared by the sheet tests.
#pragma once

#include "sheet/recording_canvas.h"
#include "sheet/sheet_text.h"

#include "calc/design_checks.h"
#include "calc/design_quantities.h"
#include "calc/footing_design.h"
#include "model/base_rec.h"

#include <map>
#include <string>
#include <vector>

// The three-step footing: base 3.0 × 3.0 m, steps 1.7 and 1.0 m, column 0.4 m,
// H = 1.0, 0.70, 0.35 m, aas 50 mm, one centric load of 1500 kN, C20 (ft 1.1),
// Ⅱ级 (fy 310), and the form's soil and option values around it.
inline TBaseRec ThreeStepFooting() {
    TBaseRec r;
    r.BaseName = "XX工程 J-1";
    r.Bx = {3.0, 1.7, 1.0, 0.4};
    r.By = {3.0, 1.7, 1.0, 0.4};
    r.H = {1.0, 0.70, 0.35};
    r.BaseStep = 3;
    r.Bc = 0.4;
    r.Hc = 0.4;
    r.aas = 0.05;
    r.A = 9.0;
    r.Loads.resize(1);
    r.Loads[0].F = 1500;
    r.ConcreteGrade = 20;
    r.ft = 1.1;
    r.SteelType = 2;
    r.fy = 310;
    r.fk = 150;
    r.netab = 0;
    r.netad = 1.0;
    r.gamma = 18;
    r.gamma0 = 18;
    r.d = 1.0;
    r.Ht = 1.0;
    r.gammaG = 20;
    r.Hmin = 0.3;
    r.alfab = 1.0;
    r.alfah = 1.2;
    r.f = 165;
    r.p = 158.5;
    r.pmax = 185.9;
    r.pmin = 131.1;
    r.BarsX = "12@150";
    r.BarsY = "12@150";
    return r;
}

inline SheetInputs PlainInputs() {
    return SheetInputs{"其他", "2023/11/14 22:13:20"};
}

// A record whose footing and results are set by hand, finished into a design as
// the calculation finishes its own (step table, checks) without sizing anything.
inline FootingDesign Finished(TBaseRec rec) {
    return FinishDesign(rec, rec, 0);
}

// The design around a record for its text block alone: the bearing checks its
// pressures give, the quantities of its footing, no step table.
inline FootingDesign TextBlockDesign(const TBaseRec& rec) {
    FootingDesign d;
    d.input = d.rec = rec;
    d.checks = DesignChecks(rec, {});
    d.quantities = QuantitiesOfDesign(rec);
    return d;
}

// The text lines as the sheet wrote them, keyed by device y: pieces joined, a
// raised piece (positive height) marked with "^" again, so a line reads as the
// text that was handed to TextOutSup.
struct SheetLine {
    int x = 0; // device x of the first piece
    std::string text;
};

inline std::map<int, SheetLine> TextLines(const RecordingCanvas& rc) {
    std::map<int, SheetLine> lines;
    for (const CanvasOp& op : rc.Texts()) {
        if (op.align != 0)
            continue; // drawing annotations
        auto [it, fresh] = lines.try_emplace(op.y1, SheetLine{op.x1, ""});
        it->second.text += (op.font.height > 0 ? "^" : "") + op.text;
    }
    return lines;
}

inline std::vector<std::string> TextLineList(const RecordingCanvas& rc) {
    std::vector<std::string> out;
    for (const auto& [y, line] : TextLines(rc))
        out.push_back(line.text);
    return out;
}

#include "calc/calculate.h"
#include "model/form_texts.h"

// The footing the form's defaults design (3.8 × 3.8 m, two steps).
inline TBaseRec FormDefaultsDesign() {
    const FormTexts form;
    TBaseRec r;
    return CalculateFooting(form, r, true).rec;
}

inline SheetInputs FormDefaultsInputs() {
    const FormTexts form;
    return SheetInputs{SoilText(form), "2023/11/14 22:13:20"};
}

#include "model/footing_shape.h"

// A sloped footing as the design makes it: the form's defaults with one step,
// the shape sloped with that edge height and ledge (m). Its heights are the
// design's: tests take them from the record.
inline FootingDesign SlopedDesign(double edgeHeight = 0.3, double ledge = 0.05) {
    FormTexts form;
    form.BaseStepEdit = "1";
    TBaseRec r;
    CaptureForm(form, r);
    r.Shape = FootingShape::Sloped;
    r.Slope = {edgeHeight, ledge};
    // Steps as high as no footing is: the design today keeps one step.
    r.HsMax = r.HsMin = 5000;
    return DesignFooting(r, true);
}

#include "model/number_text.h"

// GB 50007-2011 with water at 2 m and ten layers, nine of them weaker than the
// bearing layer (fak 90 … 130 kPa under 150), [s] = 50 mm.
inline FormTexts TenLayers(FormTexts f) {
    f.CodeBox = CodeEdition::Gb50007_2011;
    f.CStr = 0;
    f.Soil.WaterDepthEdit = "2";
    f.Soil.AllowableSettlementEdit = "50";
    f.Soil.SoilLayerGrid[0] = {"粉质黏土", "1.5", "", "9", "", ""};
    for (int k = 1; k < 10; ++k)
        f.Soil.SoilLayerGrid[static_cast<std::size_t>(k)] = {
            "淤泥质土" + std::to_string(k + 1), "0.8", "18.5", FormatFixed(1.5 + k, 1),
            FormatFixed(85 + 5 * k, 0),         "1.0"};
    return f;
}

// Six load sets on a three-step footing entered too small: every check of the
// list there is, most of them failing.
inline FormTexts SixLoadsTooSmall(FormTexts f) {
    f.CodeBox = CodeEdition::Gb50007_2011;
    f.CStr = 0;
    f.LoadNumEdit = "6";
    f.LoadGrid = {{{"2000", "100", "100", "22", "-34"},
                   {"2500.5", "-120", "80", "-15", "30"},
                   {"1800", "0", "-250.25", "40", "0"},
                   {"3100", "300", "300", "-22", "-34"},
                   {"950", "-45.5", "-60", "12", "8"},
                   {"2200", "150", "-150", "0", "-10"}}};
    f.AutoSizeChk = false;
    f.BaseStepEdit = "3";
    f.StringGrid2 = {{{"2.4", "2.2", "0.7"}, {"1.6", "1.5", "0.45"}, {"1.0", "0.9", "0.2"}}};
    return f;
}

// The design of the form, automatic or as entered.
inline FootingDesign FormDesign(const FormTexts& form) {
    TBaseRec rec;
    return CalculateFooting(form, rec, form.AutoSizeChk);
}
