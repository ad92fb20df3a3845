// Between the controls of the main window and FormTexts, the widget-free form
// that the capture, the project files and the batch tool work on.
#pragma once

#include "model/form_texts.h"

namespace Ui {
class Form1;
}

FormTexts ReadForm(const Ui::Form1& ui);
// List positions are set with the lists' signals blocked, so no handler runs.
void WriteForm(Ui::Form1& ui, const FormTexts& texts);
