// Joins the main window to the preview window: Calculate ends by telling of the
// checks the design fails, if any, then drawing the sheet into the preview and
// showing it beside the form (not modally); the next Calculate redraws it.
#pragma once

#include <functional>

class TForm1;
class TForm7;

// The preview as the main window reaches it; the same window every time.
using PreviewAccess = std::function<TForm7&()>;

void LinkPreview(TForm1& form1, TForm7& form7);
// The same with a preview that `preview` builds when it is first asked for
// (the first Calculate) and prepares with PreparePreview.
void LinkPreview(TForm1& form1, PreviewAccess preview);
// What the link adds to the preview itself: its keys and the mouse mode
// checked in its popup menu.
void PreparePreview(TForm7& form7);
