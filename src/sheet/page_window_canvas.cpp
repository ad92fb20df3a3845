#include "page_window_canvas.h"

void PageWindowCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
    inner_.MoveTo(x, y - shift_);
}

void PageWindowCanvas::LineTo(int x, int y) {
    if (inBand(penY_))
        inner_.LineTo(x, y - shift_);
    else
        inner_.MoveTo(x, y - shift_);
    penX_ = x;
    penY_ = y;
}

void PageWindowCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (inBand(y1))
        inner_.Rectangle(x1, y1 - shift_, x2, y2 - shift_);
}

void PageWindowCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (inBand(y1))
        inner_.Ellipse(x1, y1 - shift_, x2, y2 - shift_);
}

void PageWindowCanvas::TextOut(int x, int y, std::string_view text) {
    if (inBand(y)) {
        inner_.TextOut(x, y - shift_, text);
        penX_ = inner_.PenX();
    } else {
        penX_ = x + inner_.TextWidth(text);
    }
    penY_ = y;
}
