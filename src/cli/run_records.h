// What the main thread of a batch run keeps of each designed footing, taken in
// input order: its type, its line in the schedule, its page in the book and its
// JSON line.
#pragma once

#include "design_json.h"
#include "footing_schedule.h"
#include "footing_types.h"
#include "project_design.h"

#include "sheet/draw_sheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A footing's page of the book, kept small: the footing is designed again when
// its page is written, and must then give the same JSON line.
struct BookPage {
    std::size_t input = 0;       // the footing's place among the run's inputs
    int type = 0;                // its type number
    std::size_t fingerprint = 0; // of its JSON line
    int pages = 1;               // its sheet's pages in the book
    // Where they break, kept for a footing whose input cannot change before the
    // book (a row of the load table, read from bytes held in memory).
    std::vector<SheetPage> sheetPages = {};
};

struct RunRecords {
    FootingTypes types;
    FootingSchedule schedule;
    bool book = false; // a book is written
    std::vector<BookPage> bookPages;
};

// The fingerprint a book page keeps of a footing's JSON line.
std::size_t JsonLineFingerprint(const std::string& line);

// Records one footing, input number `input` of the run, and gives its JSON
// line; `key` is set when `design` is ok.
// Whatever fails for the footing (its JSON line, its schedule line) makes it
// that footing's error: `design` comes back with ok false and the message, its
// line says so, and the types, the schedule and the book stay as they were.
std::string RecordFooting(RunRecords& records, const DesignSubject& subject, ProjectDesign& design,
                          const std::optional<FootingKey>& key, std::size_t input = 0);
