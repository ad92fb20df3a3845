#include "project_design.h"

#include "calc/calculate.h"
#include "io/load_table.h"
#include "io/project_error.h"
#include "io/project_file.h"
#include "io/project_form.h"
#include "model/code_editions.h"
#include "model/design_error.h"

#include <exception>

namespace {

// Open of the main window without its dialog: the form as the file leaves it.
FormTexts openProject(const QByteArray& nativePath, const QString& path,
                      const StepHeightTexts& heights, TBaseRec& rec) {
    const ProjectReadResult read = LoadProjectFile(nativePath, path);
    if (read.outcome != ProjectOutcome::Loaded)
        throw ProjectFileError(OpenErrorMessage(path, read.message));
    FormTexts start;
    start.HsMaxBox = heights.hsMax;
    start.HsMinBox = heights.hsMin;
    try {
        return ApplyProject(read.data, rec, start);
    } catch (const DesignError& e) {
        throw ProjectFileError(OpenErrorMessage(path, e.what()));
    }
}

// Calculate on the record as Open left it. `context` goes in front of a message.
void calculate(ProjectDesign& d, TBaseRec rec, const std::string& context) {
    try {
        // A file with hand-entered sizes is checked as it stands; one that says
        // "FALSE" but holds no sizes (older files) is designed as before.
        d.design = CalculateFooting(d.form, rec, !HoldsHandSteps(d.form));
        d.ok = true;
    } catch (const DesignError& e) {
        d.ok = false;
        d.error = context + e.what();
    } catch (const std::exception& e) {
        d.ok = false;
        d.error = context + "内部错误：" + e.what();
    }
}

} // namespace

ProjectDesign DesignProjectFile(const QByteArray& nativePath, const QString& path,
                                const StepHeightTexts& heights) {
    ProjectDesign d;
    TBaseRec rec;
    try {
        d.form = openProject(nativePath, path, heights, rec);
    } catch (const DesignError& e) {
        d.error = e.what();
        return d;
    } catch (const std::exception& e) {
        d.error = std::string("内部错误：") + e.what();
        return d;
    }
    calculate(d, rec, {});
    return d;
}

DesignTemplate OpenDesignTemplate(const QByteArray& nativePath, const QString& path,
                                  const StepHeightTexts& heights) {
    DesignTemplate t;
    t.form = openProject(nativePath, path, heights, t.rec);
    return t;
}

ProjectDesign DesignLoadRow(const DesignTemplate& templ, const LoadTableRow& row,
                            const QString& tablePath) {
    ProjectDesign d;
    if (!row.error.empty()) {
        d.error = row.error;
        return d;
    }
    // The loads the template's edition reads must be in the table.
    const bool byCases = EditionEntry(templ.form.CodeBox).loads == EnteredLoads::LoadCases;
    if (byCases ? !row.hasCases : row.loads.empty()) {
        d.error =
            (QStringLiteral("荷载表“%1”第%2行：").arg(tablePath).arg(row.line)).toStdString() +
            "模板的设计规范为" + EditionEntry(templ.form.CodeBox).name +
            (byCases ? "，由荷载工况组合荷载，荷载表须有工况列（F_D、Mx_D、…、Qy_Ey）。"
                     : "，荷载表须有荷载组列（F1、Mx1、…）。");
        return d;
    }
    d.form = LoadRowForm(templ.form, row);
    calculate(d, templ.rec,
              (QStringLiteral("荷载表“%1”第%2行：").arg(tablePath).arg(row.line)).toStdString());
    return d;
}
