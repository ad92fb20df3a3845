// Joins the main window to the preview window: Calculate ends by telling of the
// checks the design fails, if any, then drawing the sheet into the preview and
// showing it beside the form (not modally); the next Calculate redraws it.
#pragma once

class TForm1;
class TForm7;

void LinkPreview(TForm1& form1, TForm7& form7);
