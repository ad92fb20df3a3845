#include "project_design.h"

#include "io/project_data.h"
#include "io/project_error.h"
#include "io/project_file.h"
#include "io/project_form.h"
#include "model/design_error.h"

#include <QDir>

#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

namespace {

void requireFinite(double value, const char* name) {
    if (!std::isfinite(value))
        throw CalcError(std::string("计算结果") + name + "不是有限数，结果不可用。");
}

// The calculation guards its own arithmetic; this keeps a fault that slipped past
// it from ever reaching an output as a number.
void checkResultsFinite(const ProjectDesign& d) {
    const TBaseRec& r = d.rec;
    for (auto [value, name] :
         std::initializer_list<std::pair<double, const char*>>{{r.f, "f"},
                                                               {r.A, "A"},
                                                               {r.G, "G"},
                                                               {r.p, "p"},
                                                               {r.pmax, "pmax"},
                                                               {r.pmin, "pmin"},
                                                               {r.ft, "ft"},
                                                               {r.fy, "fy"},
                                                               {r.Mx, "Mx"},
                                                               {r.My, "My"},
                                                               {r.Asx, "Asx"},
                                                               {r.Asy, "Asy"}})
        requireFinite(value, name);
    if (r.BaseStep < 1 || r.BaseStep > 6)
        throw CalcError("计算结果的基础阶数" + std::to_string(r.BaseStep) + "不在1到6之间。");
    for (int i = 0; i <= r.BaseStep; ++i) {
        const auto k = static_cast<std::size_t>(i);
        requireFinite(r.Bx[k], "Bx");
        requireFinite(r.By[k], "By");
        if (i < r.BaseStep)
            requireFinite(r.H[k], "H");
    }
    for (const StepTableRow& row : d.steps)
        for (double v : {row.Bx, row.By, row.H, row.Mx, row.My, row.Asx, row.Asy, row.rx, row.ry})
            requireFinite(v, "（分阶验算表）");
}

// Open's messages as the main window shows them: a reader message that does not
// name the file gets the file put in front.
std::string namingFile(const QString& path, const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (text.contains(path))
        return message;
    return (QStringLiteral("文件“%1”：").arg(QDir::toNativeSeparators(path)) + text).toStdString();
}

} // namespace

ProjectDesign DesignProjectFile(const QString& path, const StepHeightTexts& heights) {
    ProjectDesign d;
    try {
        const ProjectReadResult read = LoadProjectFile(path);
        if (read.outcome == ProjectOutcome::NotProjectFile)
            throw ProjectFileError(namingFile(path, "不是Varimo数据文件（第一行不是“" +
                                                        std::string(kProjectHeader) +
                                                        "”），未打开。"));
        if (read.outcome != ProjectOutcome::Loaded)
            throw ProjectFileError(namingFile(path, read.message));

        FormTexts start;
        start.HsMaxBox = heights.hsMax;
        start.HsMinBox = heights.hsMin;
        try {
            d.form = ApplyProject(read.data, d.rec, start);
        } catch (const DesignError& e) {
            throw ProjectFileError(namingFile(path, e.what()));
        }
        CaptureForm(d.form, d.rec);
        // Hand-entered step sizes are not stored in files: always the automatic design.
        d.outcome = DesignFooting(d.rec, d.form.freeStrengths(), /*autoSize=*/true);
        d.steps = ComputeStepTable(d.rec, d.form.freeStrengths());
        checkResultsFinite(d);
        d.ok = true;
    } catch (const DesignError& e) {
        d.ok = false;
        d.error = e.what();
    } catch (const std::exception& e) {
        d.ok = false;
        d.error = std::string("内部错误：") + e.what();
    }
    return d;
}
