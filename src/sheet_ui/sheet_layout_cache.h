// The sheet layout (geometry and pages) the preview keeps between redraws: every
// pan step and zoom step draws the same design again, and working the pages out
// costs more than drawing them.
#pragma once

#include "sheet/draw_sheet.h"

#include <optional>

class SheetLayoutCache {
  public:
    // The layout of this design with these inputs at the state's drawing scale:
    // the kept one where it was worked out for the same inputs and drawing scale
    // since the last Forget, else a new one (LayOutSheet, which may throw).
    const SheetLayout& For(const SheetState& s, const FootingDesign& design, const SheetInputs& in);
    // Another design: nothing kept is used again.
    void Forget() { layout_.reset(); }

  private:
    std::optional<SheetLayout> layout_;
    SheetInputs inputs_;
};
