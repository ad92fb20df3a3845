// Running a batch: the files designed on several threads, their JSON lines
// written in input order, sheets, errors with file names, the progress line.
#pragma once

#include "batch_options.h"

#include <cstdio>

// Exit status: 0 every file designed (and written); 1 some file could not be read,
// designed or written, had warnings under --strict, or the JSON could not be
// written; 2 an output place could
// not be prepared (nothing designed). `out` takes JSON sent to "-", `err` the
// messages and the progress line (shown when `err` is a terminal, more than a
// few files are run and not quiet).
int RunBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);
