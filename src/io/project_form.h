// Between a project file's values and the design record and form: what Save
// takes from them and what Open puts into them. Widget-free, so the main window
// and the batch tool apply a file in exactly the same way.
#pragma once

#include "model/base_rec.h"
#include "model/form_texts.h"
#include "project_data.h"

// The file's values for Save: the three list positions and the sizing mode from
// the form, everything else from the record, each as the file will hold it.
// Save runs the capture of Calculate first (see SaveProject). The hand-entered
// steps are kept where the step table holds sizes, the step-height range where
// it is not the default one.
ProjectData ProjectFromRecord(const TBaseRec& rec, const FormTexts& form);

// Open: sets the record's input fields from the file and returns the form with
// every control the file feeds showing its value. Strengths come from the tables
// for table grades and types, from the file for "其它". Numbers show with the
// form's usual decimals, or with more (at most as many as the file holds) when
// the value needs them; moduli and the smallest height as rounded whole mm.
// The step table shows the file's hand-entered sizes, or is emptied; HsMaxBox
// and HsMinBox show the file's range, or keep the texts of `form` (the caller's
// defaults); load rows after LoadNum keep their texts.
// Data that no reader would return throws ProjectFileError and changes nothing.
FormTexts ApplyProject(const ProjectData& p, TBaseRec& rec, const FormTexts& form);
