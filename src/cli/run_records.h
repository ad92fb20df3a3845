// What the main thread of a batch run keeps of each designed footing, taken in
// input order: its type, its line in the schedule, its page in the book and its
// JSON line.
#pragma once

#include "design_json.h"
#include "footing_schedule.h"
#include "footing_types.h"
#include "project_design.h"

#include "sheet/sheet_book.h"

#include <optional>
#include <string>

struct RunRecords {
    FootingTypes types;
    FootingSchedule schedule;
    std::optional<BookContents> book; // only when a book is written
    std::string bookDateTime;         // the date line of the book's sheets
};

// Records one footing and gives its JSON line; `key` is set when `design` is ok.
// Whatever fails for the footing (its JSON line, its schedule line) makes it
// that footing's error: `design` comes back with ok false and the message, its
// line says so, and the types, the schedule and the book stay as they were.
std::string RecordFooting(RunRecords& records, const DesignSubject& subject, ProjectDesign& design,
                          const std::optional<FootingKey>& key);
