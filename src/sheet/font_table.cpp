#include "font_table.h"

#include <stdexcept>
#include <string>

void FontTable::SetCanvasFont(const FontSpec& font) {
    canvasFont_ = font;
    selected_ = kCanvasFont;
}

FontHandle FontTable::Create(const FontSpec& font) {
    const FontHandle h = next_++;
    created_.emplace(h, font);
    return h;
}

FontHandle FontTable::Select(FontHandle font) {
    if (font != kCanvasFont && !created_.contains(font))
        throw std::logic_error("select of an unknown font handle " + std::to_string(font));
    const FontHandle before = selected_;
    selected_ = font;
    return before;
}

void FontTable::Delete(FontHandle font) {
    if (font == kCanvasFont || !created_.contains(font))
        throw std::logic_error("delete of an unknown font handle " + std::to_string(font));
    if (font == selected_)
        throw std::logic_error("delete of the selected font " + std::to_string(font));
    created_.erase(font);
}

const FontSpec& FontTable::Current() const {
    return selected_ == kCanvasFont ? canvasFont_ : created_.at(selected_);
}
