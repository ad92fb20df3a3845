#include "sheet_recording.h"

RecordingCanvas MeasuredRecording(int width, int height, int dpi) {
    return RecordingCanvas(width, height, [dpi](const FontSpec& font, std::string_view text) {
        return QPainterCanvas::TextAdvance(font, dpi, text);
    });
}

RecordingCanvas ShapedRecording(int width, int height, int dpi) {
    return RecordingCanvas(
        width, height,
        [dpi](const FontSpec& font, std::string_view text) {
            return QPainterCanvas::TextAdvance(font, dpi, text);
        },
        [dpi](const FontSpec& font, std::string_view text) {
            return QPainterCanvas::ShapeText(font, dpi, text);
        });
}

void Replay(const RecordingCanvas& recording, QPainterCanvas& canvas) {
    // Handles are given out in order of creation, so the canvas gives the same ones.
    using Kind = CanvasOp::Kind;
    for (const CanvasOp& op : recording.Ops()) {
        switch (op.kind) {
        case Kind::MoveTo:
            canvas.MoveTo(op.x1, op.y1);
            break;
        case Kind::LineTo:
            canvas.LineTo(op.x2, op.y2);
            break;
        case Kind::Rectangle:
            canvas.Rectangle(op.x1, op.y1, op.x2, op.y2);
            break;
        case Kind::Ellipse:
            canvas.Ellipse(op.x1, op.y1, op.x2, op.y2);
            break;
        case Kind::Text:
            canvas.TextOutShaped(op.x1, op.y1, op.text, op.width, op.shaped.get());
            break;
        case Kind::SetTextAlign:
            canvas.SetTextAlign(op.align);
            break;
        case Kind::SetTransparentBackground:
            canvas.SetTransparentBackground();
            break;
        case Kind::SetPenColor:
            canvas.SetPenColor(op.colour);
            break;
        case Kind::SetBrushColor:
            canvas.SetBrushColor(op.colour);
            break;
        case Kind::SetCanvasFont:
            canvas.SetCanvasFont(op.font);
            break;
        case Kind::CreateFont:
            canvas.CreateFont(op.font);
            break;
        case Kind::SelectFont:
            canvas.SelectFont(op.handle);
            break;
        case Kind::DeleteFont:
            canvas.DeleteFont(op.handle);
            break;
        }
    }
}
