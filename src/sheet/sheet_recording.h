// A sheet drawn once into a recording, each text measured as a QPainterCanvas
// measures it at the same resolution, and played back later onto such a canvas:
// the drawing runs on worker threads while one thread writes the PDF.
#pragma once

#include "qpainter_canvas.h"
#include "recording_canvas.h"

// A recording canvas of width × height pixels whose texts are measured as on a
// painter device of `dpi` dots per inch.
RecordingCanvas MeasuredRecording(int width, int height, int dpi);
// The same, its texts also shaped for that device, so that playing them back
// draws their glyphs without shaping them again.
RecordingCanvas ShapedRecording(int width, int height, int dpi);

// The recorded calls, in the same order, onto `canvas`, whose device must have
// the recording's resolution.
void Replay(const RecordingCanvas& recording, QPainterCanvas& canvas);
