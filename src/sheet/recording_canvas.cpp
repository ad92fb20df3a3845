/*
 * Records each canvas call as a CanvasOp appended to ops_, keeping the pen, alignment, brush
 * colour and font table as a drawing canvas would, so later calls read the same state. TextOut
 * measures a text once, by shape_ when set and otherwise by measure_, and keeps the width and any
 * glyphs in its op so that playback need not measure again.
 */
#include "recording_canvas.h"

#include "sheet_primitives.h"

#include <cmath>
#include <cstdlib>

RecordingCanvas::RecordingCanvas(int width, int height, Measure measure)
    : width_(width), height_(height), measure_(std::move(measure)) {
    // An empty Measure falls back to PlainWidth, so measure_ can always be called.
    if (!measure_)
        measure_ = &RecordingCanvas::PlainWidth;
}

RecordingCanvas::RecordingCanvas(int width, int height, Measure measure, Shape shape)
    : RecordingCanvas(width, height, std::move(measure)) {
    shape_ = std::move(shape);
}

// Counts UTF-8 lead bytes and skips continuation bytes, so a character is counted once; with
// height -20, "ab中" gives 10 + 10 + 20 = 40.
int RecordingCanvas::PlainWidth(const FontSpec& font, std::string_view text) {
    const int h = std::abs(font.height);
    int w = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            w += h / 2;
        else if ((c & 0xC0) != 0x80) // lead byte of a multi-byte character
            w += h;
    }
    return w;
}

std::vector<CanvasOp> RecordingCanvas::Texts() const {
    return OpsOf(CanvasOp::Kind::Text);
}

std::vector<CanvasOp> RecordingCanvas::OpsOf(CanvasOp::Kind kind) const {
    std::vector<CanvasOp> out;
    for (const auto& op : ops_)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

CanvasOp& RecordingCanvas::add(CanvasOp::Kind kind) {
    if (ops_.empty())
        ops_.reserve(256); // a sheet page makes a few hundred
    CanvasOp op;
    op.kind = kind;
    ops_.push_back(std::move(op));
    // The reference stays valid only until the next add, since push_back may reallocate; callers
    // fill the op before recording anything else.
    return ops_.back();
}

void RecordingCanvas::MoveTo(int x, int y) {
    CanvasOp& op = add(CanvasOp::Kind::MoveTo);
    op.x1 = x;
    op.y1 = y;
    penX_ = x;
    penY_ = y;
}

void RecordingCanvas::LineTo(int x, int y) {
    CanvasOp& op = add(CanvasOp::Kind::LineTo);
    // The start point comes from the pen, so the op alone gives the whole line.
    op.x1 = penX_;
    op.y1 = penY_;
    op.x2 = x;
    op.y2 = y;
    penX_ = x;
    penY_ = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    CanvasOp& op = add(CanvasOp::Kind::Rectangle);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    // The brush in effect at the call is kept with the shape.
    op.colour = brush_;
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    CanvasOp& op = add(CanvasOp::Kind::Ellipse);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = brush_;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    CanvasOp& op = add(CanvasOp::Kind::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = std::string(text);
    op.font = fonts_.Current();
    op.align = align_;
    // An empty text is recorded with width zero and never handed to the shape or measure function.
    if (text.empty()) {
        op.width = 0;
    } else if (shape_) {
        Shaped shaped = shape_(op.font, text);
        op.width = shaped.width;
        op.shaped = std::move(shaped.glyphs);
    } else {
        op.width = measure_(op.font, text);
    }
    // The pen ends past the text by its width, rounded to whole pixels.
    penX_ = x + ToDevice(std::round(op.width));
    penY_ = y;
}

int RecordingCanvas::TextWidth(std::string_view text) {
    return ToDevice(std::round(measure_(fonts_.Current(), text)));
}

void RecordingCanvas::SetTextAlign(int align) {
    add(CanvasOp::Kind::SetTextAlign).align = align;
    align_ = align;
}

void RecordingCanvas::SetTransparentBackground() {
    add(CanvasOp::Kind::SetTransparentBackground);
}

void RecordingCanvas::SetPenColor(Rgb colour) {
    add(CanvasOp::Kind::SetPenColor).colour = colour;
}

void RecordingCanvas::SetBrushColor(Rgb colour) {
    add(CanvasOp::Kind::SetBrushColor).colour = colour;
    brush_ = colour;
}

void RecordingCanvas::SetCanvasFont(const FontSpec& font) {
    add(CanvasOp::Kind::SetCanvasFont).font = font;
    fonts_.SetCanvasFont(font);
}

FontHandle RecordingCanvas::CreateFont(const FontSpec& font) {
    // The handle is made first so the op can carry it.
    const FontHandle h = fonts_.Create(font);
    CanvasOp& op = add(CanvasOp::Kind::CreateFont);
    op.font = font;
    op.handle = h;
    return h;
}

FontHandle RecordingCanvas::SelectFont(FontHandle font) {
    // The op records the newly selected handle; the caller gets back the one before.
    const FontHandle before = fonts_.Select(font);
    add(CanvasOp::Kind::SelectFont).handle = font;
    return before;
}

void RecordingCanvas::DeleteFont(FontHandle font) {
    fonts_.Delete(font);
    add(CanvasOp::Kind::DeleteFont).handle = font;
}
