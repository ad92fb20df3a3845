// Bookkeeping of the fonts a canvas holds: the canvas font, the fonts made with
// CreateFont, and which one is selected. Misuse (selecting or deleting a font that
// does not exist, deleting the selected font) throws std::logic_error, so a wrong
// order of creation and release shows up in the tests instead of leaking.
#pragma once

#include "sheet_canvas.h"

#include <map>

class FontTable {
  public:
    void SetCanvasFont(const FontSpec& font);
    const FontSpec& CanvasFont() const { return canvasFont_; }
    FontHandle Create(const FontSpec& font);
    FontHandle Select(FontHandle font);
    void Delete(FontHandle font);
    FontHandle Selected() const { return selected_; }
    // The font in effect for text.
    const FontSpec& Current() const;
    // Fonts created and not yet deleted.
    std::size_t LiveCount() const { return created_.size(); }

  private:
    FontSpec canvasFont_;
    std::map<FontHandle, FontSpec> created_;
    FontHandle selected_ = kCanvasFont;
    FontHandle next_ = 1;
};
