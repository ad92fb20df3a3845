// Calculate, the one pipeline of the main window and the batch tool: the capture
// of the form into the record, then the design with its record check, per-step
// table, checks and warnings.
#pragma once

#include "footing_design.h"

#include "model/base_rec.h"
#include "model/form_texts.h"

// CaptureForm of `form` into `rec`, then DesignFooting(rec, autoSize). Throws
// DesignError with the message the window shows (a capture error leaves the
// record as it was; a design error leaves what the design wrote).
FootingDesign CalculateFooting(const FormTexts& form, TBaseRec& rec, bool autoSize);
