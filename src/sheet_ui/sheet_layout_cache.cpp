#include "sheet_layout_cache.h"

const SheetLayout& SheetLayoutCache::For(const SheetState& s, const FootingDesign& design,
                                         const SheetInputs& in) {
    if (!layout_ || layout_->scaleDenom != s.ScaleDenom || inputs_.soilText != in.soilText ||
        inputs_.dateTimeText != in.dateTimeText) {
        layout_.reset(); // a layout that failed is not kept
        layout_ = LayOutSheet(s, design, in);
        inputs_ = in;
    }
    return *layout_;
}
