// Designing one project file exactly as the main window does after Open and
// Calculate, without widgets: the file's values pass through the form texts,
// then Calculate's pipeline (capture, automatic design, checks). A row of a load
// table is typed into the form of a template project the same way.
#pragma once

#include "calc/footing_design.h"
#include "model/base_rec.h"
#include "model/form_texts.h"

#include <QString>

struct LoadTableRow;

#include <string>
#include <vector>

// Step heights are not stored in project files: the form's boxes supply them.
struct StepHeightTexts {
    std::string hsMax = "500"; // mm, as typed in the box
    std::string hsMin = "300";
};

struct ProjectDesign {
    bool ok = false;
    std::string error;    // UTF-8 Chinese, the message the main window would show
    FormTexts form;       // the form as Open leaves it
    FootingDesign design; // the finished design, when ok
};

// The file whose name is exactly the bytes `nativePath`, named `shownPath` in
// messages. Never throws for anything about the file or its footing: such faults
// come back with ok false and the message.
ProjectDesign DesignProjectFile(const QByteArray& nativePath, const QString& shownPath,
                                const StepHeightTexts& heights);

// A project file opened as the template of a load table's rows.
struct DesignTemplate {
    TBaseRec rec;
    FormTexts form;
};

// The same file naming; throws DesignError with Open's message when the file
// cannot be opened.
DesignTemplate OpenDesignTemplate(const QByteArray& nativePath, const QString& shownPath,
                                  const StepHeightTexts& heights);

// The row's name, column size and loads typed into the template's form, then
// captured, designed and checked as Calculate does. A row with an error, or one
// that the capture or the design stops, comes back with ok false and a message
// naming the table and the line. Never throws.
ProjectDesign DesignLoadRow(const DesignTemplate& templ, const LoadTableRow& row,
                            const QString& tablePath);
