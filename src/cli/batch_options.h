// The command line of varimo-batch: what to design, where the results go, and
// the usage and help texts.
#pragma once

#include "project_design.h"

#include "sheet/sheet_output.h"

#include <QString>
#include <QStringList>

#include <optional>

struct BatchOptions {
    QStringList files; // project files; empty with a load table
    // --loads TABLE.csv --template J.FDN: one footing per row of the table.
    QString loadsPath;
    QString templatePath;
    // JSON Lines: to standard output ("-"), to a file, or not at all (empty).
    QString jsonPath;
    QString sheetDir;     // empty: no sheets
    QString schedulePath; // the footing schedule as CSV; empty: none
    QString bookPath;     // the calculation book (one PDF); empty: none
    SheetFormat sheetFormat = SheetFormat::Pdf;
    int scaleDenom = 100; // drawings at 1:scaleDenom (sheets and book)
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

// `arguments` includes the program name first. Without --json, --sheet,
// --schedule and --book the JSON goes to standard output. `defaultJobs` is used
// without --jobs. Names from a load table are checked when it is read.
ParsedCommandLine ParseBatchCommandLine(const QStringList& arguments, int defaultJobs);

// No output may be written over an input (project files, the template, the load
// table), nor one output over another, nor a sheet of `sheetPaths` over either:
// the message saying which, or nothing. Paths are compared by what they name.
QString OutputOverInput(const BatchOptions& options, const QStringList& sheetPaths);

// The synopsis line and a pointer to --help, for usage errors.
QString BatchUsageText();
// The full --help text.
QString BatchHelpText();
