#include "sheet_recording.h"

#include "sheet_primitives.h"

#include <cmath>

SheetRecording::SheetRecording(int width, int height, int dpi)
    : width_(width), height_(height), dpi_(dpi) {}

SheetRecording::Op& SheetRecording::add(Kind kind, int a, int b, int c, int d) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.a = a;
    op.b = b;
    op.c = c;
    op.d = d;
    return op;
}

double SheetRecording::measure(std::string_view text) const {
    return QPainterCanvas::TextAdvance(fonts_.Current(), dpi_, text);
}

void SheetRecording::MoveTo(int x, int y) {
    add(Kind::MoveTo, x, y);
    penX_ = x;
    penY_ = y;
}

void SheetRecording::LineTo(int x, int y) {
    add(Kind::LineTo, x, y);
    penX_ = x;
    penY_ = y;
}

void SheetRecording::Rectangle(int x1, int y1, int x2, int y2) {
    add(Kind::Rectangle, x1, y1, x2, y2);
}

void SheetRecording::Ellipse(int x1, int y1, int x2, int y2) {
    add(Kind::Ellipse, x1, y1, x2, y2);
}

void SheetRecording::TextOut(int x, int y, std::string_view text) {
    const double width = text.empty() ? 0.0 : measure(text);
    Op& op = add(Kind::Text, x, y);
    op.width = width;
    op.index = texts_.size();
    texts_.emplace_back(text);
    penX_ = x + ToDevice(std::round(width));
    penY_ = y;
}

int SheetRecording::TextWidth(std::string_view text) {
    return ToDevice(std::round(measure(text)));
}

void SheetRecording::SetTextAlign(int align) {
    add(Kind::TextAlign, align);
}

void SheetRecording::SetTransparentBackground() {
    add(Kind::TransparentBackground);
}

void SheetRecording::SetPenColor(Rgb colour) {
    add(Kind::PenColor).colour = colour;
}

void SheetRecording::SetBrushColor(Rgb colour) {
    add(Kind::BrushColor).colour = colour;
    brush_ = colour;
}

void SheetRecording::SetCanvasFont(const FontSpec& font) {
    fonts_.SetCanvasFont(font);
    add(Kind::CanvasFont).index = fontSpecs_.size();
    fontSpecs_.push_back(font);
}

FontHandle SheetRecording::CreateFont(const FontSpec& font) {
    const FontHandle h = fonts_.Create(font);
    add(Kind::CreateFont, h).index = fontSpecs_.size();
    fontSpecs_.push_back(font);
    return h;
}

FontHandle SheetRecording::SelectFont(FontHandle font) {
    const FontHandle before = fonts_.Select(font);
    add(Kind::SelectFont, font);
    return before;
}

void SheetRecording::DeleteFont(FontHandle font) {
    fonts_.Delete(font);
    add(Kind::DeleteFont, font);
}

void SheetRecording::Replay(QPainterCanvas& canvas) const {
    // Handles are given out in order of creation, so the canvas gives the same ones.
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Kind::MoveTo:
            canvas.MoveTo(op.a, op.b);
            break;
        case Kind::LineTo:
            canvas.LineTo(op.a, op.b);
            break;
        case Kind::Rectangle:
            canvas.Rectangle(op.a, op.b, op.c, op.d);
            break;
        case Kind::Ellipse:
            canvas.Ellipse(op.a, op.b, op.c, op.d);
            break;
        case Kind::Text:
            canvas.TextOutMeasured(op.a, op.b, texts_[op.index], op.width);
            break;
        case Kind::TextAlign:
            canvas.SetTextAlign(op.a);
            break;
        case Kind::TransparentBackground:
            canvas.SetTransparentBackground();
            break;
        case Kind::PenColor:
            canvas.SetPenColor(op.colour);
            break;
        case Kind::BrushColor:
            canvas.SetBrushColor(op.colour);
            break;
        case Kind::CanvasFont:
            canvas.SetCanvasFont(fontSpecs_[op.index]);
            break;
        case Kind::CreateFont:
            canvas.CreateFont(fontSpecs_[op.index]);
            break;
        case Kind::SelectFont:
            canvas.SelectFont(op.a);
            break;
        case Kind::DeleteFont:
            canvas.DeleteFont(op.a);
            break;
        }
    }
}
