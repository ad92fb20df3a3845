// The command line of varimo-batch: what to design, where the results go, and
// the usage and help texts.
#pragma once

#include "project_design.h"

#include "sheet/sheet_output.h"

#include <QString>
#include <QStringList>

#include <optional>

struct BatchOptions {
    QStringList files;
    // JSON Lines: to standard output ("-"), to a file, or not at all (empty).
    QString jsonPath;
    QString sheetDir; // empty: no sheets
    SheetFormat sheetFormat = SheetFormat::Pdf;
    int scaleDenom = 100; // drawings at 1:scaleDenom
    StepHeightTexts heights;
    int jobs = 1;
    bool quiet = false;
    bool strict = false; // a design with warnings counts as failed
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::UsageError;
    BatchOptions options;
    QString error; // for UsageError: what is wrong, one line
};

// `arguments` includes the program name first. Without --json and --sheet the
// JSON goes to standard output. `defaultJobs` is used without --jobs.
ParsedCommandLine ParseBatchCommandLine(const QStringList& arguments, int defaultJobs);

// The synopsis line and a pointer to --help, for usage errors.
QString BatchUsageText();
// The full --help text.
QString BatchHelpText();
