// Between the controls of the main window and FormTexts, the widget-free form
// that the capture, the project files and the batch tool work on.
#pragma once

#include "model/form_texts.h"

namespace Ui {
class Form1;
}

FormTexts ReadForm(const Ui::Form1& ui);
// The edition chosen in CodeBox.
CodeEdition EditionShown(const Ui::Form1& ui);
// Shows an edition: CodeBox, the three lists filled from its tables at the
// given positions (no handler runs), the label of fkEdit, and the load factor
// enabled where the loads are the standard combination.
void ShowEdition(Ui::Form1& ui, CodeEdition edition, int concrete, int steel, int soil);
// Row 1 of the layer table shows γ, fak and ηd of page 1 (not editable there).
void ShowBearingLayer(Ui::Form1& ui);
// List positions are set with the lists' signals blocked, so no handler runs.
void WriteForm(Ui::Form1& ui, const FormTexts& texts);
