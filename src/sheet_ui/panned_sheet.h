// The preview's pan steps without drawing the sheet again. The sheet is drawn
// once over the silver background and once over white, each into an image
// around everything it draws; a pan step paints the background and copies the
// sheet from them. The pixels are those of a drawing: every drawing call touches
// the same pixels over the same pixel underneath, only shifted by whole pixels
// (row 0 and column 0 of the preview have the white edge of the background
// under them, the rest silver). A pan that puts a line across the preview's edge
// is drawn directly: Qt draws a line cut by the edge not quite as the same line
// whole.
#pragma once

#include "sheet/draw_sheet.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <vector>

class PannedSheet {
  public:
    // Draws the sheet into `image` from the kept images where they were made for
    // this design (since the last Forget), inputs, zoom, drawing scale and image
    // size; makes them on the second drawing with these (the first pan step).
    // Returns false, drawing nothing, where the sheet is to be drawn directly: the
    // first drawing, a printer's white background, a sheet too large to keep, or
    // a line across the image's edge.
    // Leaves s.TextSize and s.PivotY as DrawSheet would.
    bool Draw(QImage& image, SheetState& s, const FootingDesign& design, const SheetInputs& in,
              const SheetLayout& layout);
    // Another design: nothing kept is used again.
    void Forget() { key_.reset(); }

  private:
    struct Key {
        double sheetScale = 0;
        std::int32_t scaleDenom = 0;
        SheetInputs inputs;
        QSize size;
        bool operator==(const Key& o) const {
            return sheetScale == o.sheetScale && scaleDenom == o.scaleDenom &&
                   inputs.soilText == o.inputs.soilText &&
                   inputs.dateTimeText == o.inputs.dateTimeText && size == o.size;
        }
    };
    bool make(const SheetState& s, const FootingDesign& design, const SheetInputs& in,
              const SheetLayout& layout);
    void compose(QImage& image, const SheetState& s) const;
    // Some line, rectangle or ellipse lies across the image's edge at this pan.
    bool crossesEdge(const QRect& image, const SheetState& s) const;

    std::vector<QRgb> silverMemory_, whiteMemory_; // kept between designs
    std::optional<Key> key_;
    int drawings_ = 0;      // drawings with this key
    bool tooLarge_ = false; // no images are kept for this key
    // Over the memory below, which outlives them.
    QImage overSilver_, overWhite_;
    QPoint origin_;                          // the images' pixel of device (0, 0) at no pan
    std::vector<QRect> shapes_;              // boxes of the lines and shapes, in the images' pixels
    std::int32_t pivotY_ = 0, textSize_ = 0; // as DrawSheet left them
};
