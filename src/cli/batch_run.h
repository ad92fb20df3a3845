// Running a batch: the files or load-table rows designed on several threads,
// their JSON lines written in input order with their footing types, sheets, the
// schedule and the book, errors with file names, the progress line.
#pragma once

#include "batch_options.h"

#include <cstdio>

// Exit status: 0 every footing designed (and written); 1 some file or row could
// not be read, designed or written, had warnings under --strict, the template or
// the load table could not be read (nothing designed), or the JSON, the schedule
// or the book could not be written; 2 an output place could not be prepared, or
// the rows' names cannot name their sheets or a row's sheet would be written
// over an input or another output (nothing designed). `out` takes JSON sent to
// "-", `err` the messages and the progress line (shown when `err` is a terminal,
// more than a few files are run and not quiet).
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);
