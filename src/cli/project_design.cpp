#include "project_design.h"

#include "calc/design_record_check.h"
#include "calc/design_warnings.h"
#include "io/project_error.h"
#include "io/project_file.h"
#include "io/project_form.h"
#include "model/design_error.h"

#include <exception>

ProjectDesign DesignProjectFile(const QByteArray& nativePath, const QString& path,
                                const StepHeightTexts& heights) {
    ProjectDesign d;
    try {
        const ProjectReadResult read = LoadProjectFile(nativePath, path);
        if (read.outcome != ProjectOutcome::Loaded)
            throw ProjectFileError(OpenErrorMessage(path, read.message));

        FormTexts start;
        start.HsMaxBox = heights.hsMax;
        start.HsMinBox = heights.hsMin;
        try {
            d.form = ApplyProject(read.data, d.rec, start);
        } catch (const DesignError& e) {
            throw ProjectFileError(OpenErrorMessage(path, e.what()));
        }
        CaptureForm(d.form, d.rec);
        // Hand-entered step sizes are not stored in files: always the automatic design.
        d.outcome = DesignFooting(d.rec, d.form.freeStrengths(), /*autoSize=*/true);
        // What the sheet refuses to show, no output calls a design.
        CheckDesignRecord(d.rec);
        d.steps = ComputeStepTable(d.rec, d.form.freeStrengths());
        d.warnings = DesignWarnings(d.rec, d.steps);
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
