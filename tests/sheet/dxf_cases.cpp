// Writes the DXF drawings that dxf_read_test.py reads back with ezdxf: for each
// case DIR/<case>.dxf and DIR/<case>.json with the record's sizes and what the
// sheet itself writes (its text lines, the texts of the plan's chains), taken
// from a recording of the sheet and not from the DXF writer.
#include "sheet_fixtures.h"

#include "io/save_file.h"

#include "sheet/draw_sheet.h"
#include "sheet/dxf_export.h"
#include "sheet/sheet_output.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>

namespace {

struct Case {
    const char* name;
    TBaseRec rec;
    SheetInputs in;
    int scaleDenom;
};

TBaseRec oneStep() {
    TBaseRec r = ThreeStepFooting();
    r.BaseStep = 1;
    r.Bx = {2.0, 0.4};
    r.By = {2.4, 0.5};
    r.Hc = 0.5;
    r.H = {0.5};
    return r;
}

TBaseRec awkwardName() {
    TBaseRec r = FormDefaultsDesign();
    // Carets, a line break, DXF's own codes, a backslash and a character GBK lacks.
    r.BaseName = "柱^2基础\n%%c 50%\\P ☃ 镕";
    return r;
}

// A GB 50007-2011 footing whose soil name breaks the third line of the text block.
Case longSoilName() {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.SoilBox = 4;
    TBaseRec r;
    CaptureForm(form, r);
    DesignFooting(r, true);
    return {"long_soil_name", r, SheetInputs{SoilText(form), "2023/11/14 22:13:20"}, 100};
}

QJsonArray numbers(const auto& values, std::size_t count) {
    QJsonArray a;
    for (std::size_t i = 0; i < count; ++i)
        a.append(values[i]);
    return a;
}

QJsonArray texts(std::vector<CanvasOp> ops, bool alongX) {
    std::sort(ops.begin(), ops.end(), [&](const CanvasOp& a, const CanvasOp& b) {
        // The sheet's y grows downward: upward in the drawing file.
        return alongX ? a.x1 < b.x1 : a.y1 > b.y1;
    });
    QJsonArray a;
    for (const CanvasOp& op : ops)
        a.append(QString::fromStdString(op.text));
    return a;
}

// The plan's dimension texts as the sheet draws them, found by where they stand:
// the horizontal ones left of the midpoint between the plan's and the section's
// overall widths, the overall on the lowest line of texts; the upright ones left
// of the plan (x = 150), the overall the leftmost. A chain text too wide for its
// ticks stands in a row between its chain and the overall line.
QJsonObject planTexts(const RecordingCanvas& rc) {
    std::vector<CanvasOp> flat, rotated;
    for (const CanvasOp& op : rc.Texts()) {
        if (op.align != (TextAlign::Bottom | TextAlign::Center))
            continue;
        (op.font.escapement == 0 ? flat : rotated).push_back(op);
    }
    std::set<int> ys, xs;
    for (const CanvasOp& op : flat)
        ys.insert(op.y1);
    for (const CanvasOp& op : rotated)
        xs.insert(op.x1);
    const int overallY = *ys.rbegin();
    std::vector<int> overallX;
    for (const CanvasOp& op : flat)
        if (op.y1 == overallY)
            overallX.push_back(op.x1);
    const int split = (overallX.at(0) + overallX.at(1)) / 2;

    std::vector<CanvasOp> widthChain, widthOverall, depthChain, depthOverall;
    for (const CanvasOp& op : flat) {
        if (op.x1 >= split)
            continue;
        (op.y1 == overallY ? widthOverall : widthChain).push_back(op);
    }
    for (const CanvasOp& op : rotated) {
        if (op.x1 < 150)
            (op.x1 == *xs.begin() ? depthOverall : depthChain).push_back(op);
    }
    return QJsonObject{
        {"widthChain", texts(widthChain, true)},
        {"width", texts(widthOverall, true)},
        {"depthChain", texts(depthChain, false)},
        {"depth", texts(depthOverall, false)},
    };
}

void writeCase(const QDir& dir, Case c) {
    SheetState s;
    s.SheetScale = 1; // device pixels = sheet units
    s.ScaleDenom = c.scaleDenom;
    RecordingCanvas rc;
    DrawSheet(s, rc, Finished(c.rec), c.in);

    QJsonArray lines;
    for (const std::string& l : TextLineList(rc))
        lines.append(QString::fromStdString(l));
    // Where the rule is: the number of lines above it.
    const int ruleY = rc.OpsOf(CanvasOp::Kind::LineTo).at(0).y1;
    int linesAboveRule = 0;
    for (const auto& [y, line] : TextLines(rc))
        if (y < ruleY)
            ++linesAboveRule;
    const TBaseRec& r = c.rec;
    const auto n = static_cast<std::size_t>(r.BaseStep);
    QJsonObject expected{
        {"scaleDenom", c.scaleDenom},
        {"Bx", numbers(r.Bx, n + 1)},
        {"By", numbers(r.By, n + 1)},
        {"H", numbers(r.H, n)},
        {"aas", r.aas},
        {"BarsX", QString::fromStdString(r.BarsX)},
        {"BarsY", QString::fromStdString(r.BarsY)},
        {"lines", lines},
        {"linesAboveRule", linesAboveRule},
        {"plan", planTexts(rc)},
        {"sloped", r.Shape == FootingShape::Sloped},
    };
    if (r.Shape == FootingShape::Sloped) {
        // The platform as the design means it: the column and the ledge each side.
        expected["h1"] = r.Slope.EdgeHeight;
        expected["ledge"] = r.Slope.Ledge;
        expected["platform"] = QJsonArray{r.Bc + 2 * r.Slope.Ledge, r.Hc + 2 * r.Slope.Ledge};
    }

    SaveOutputFile(dir.filePath(QString::fromLatin1(c.name) + ".dxf"),
                   SheetBytes(SheetFormat::Dxf, s, Finished(c.rec), c.in),
                   SheetWriteFailure(SheetFormat::Dxf));
    QFile json(dir.filePath(QString::fromLatin1(c.name) + ".json"));
    if (!json.open(QIODevice::WriteOnly) || json.write(QJsonDocument(expected).toJson()) < 0 ||
        !json.flush())
        throw std::runtime_error("cannot write " + json.fileName().toStdString());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dxf_cases DIR\n");
        return 2;
    }
    try {
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        if (!QDir().mkpath(dir.path()))
            throw std::runtime_error("cannot create " + dir.path().toStdString());
        TBaseRec three = ThreeStepFooting();
        three.BarsY = "14@200";
        writeCase(dir, {"one_step", oneStep(), PlainInputs(), 100});
        writeCase(dir, {"form_defaults", FormDefaultsDesign(), FormDefaultsInputs(), 100});
        writeCase(dir, {"three_steps", three, PlainInputs(), 50});
        writeCase(dir, {"awkward_name", awkwardName(), FormDefaultsInputs(), 100});
        writeCase(dir, longSoilName());
        // Sloped footings as the design makes them, with a ledge and without one.
        writeCase(dir, {"sloped", SlopedDesign(0.3, 0.05).rec, FormDefaultsInputs(), 100});
        writeCase(dir, {"sloped_no_ledge", SlopedDesign(0.4, 0).rec, FormDefaultsInputs(), 50});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dxf_cases: %s\n", e.what());
        return 1;
    }
    return 0;
}
