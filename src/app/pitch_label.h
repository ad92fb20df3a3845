// A label laid out as in a fixed-pitch Song face: the input control that sits
// over a run of blanks in the text fits there whatever font is installed.
#pragma once

#include <QLabel>
#include <QList>
#include <QRect>

class PitchLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PitchLabel(QWidget* parent = nullptr);

    // Width of one column: a blank or a Latin character takes one, a Chinese
    // character two.
    int columnWidth() const;
    // Where the pieces of text between blank runs are drawn, in label coordinates.
    QList<QRect> inkRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Before it is first seen the label takes the room its text needs in the
    // font in use; a label on a page not yet shown is not measured at the start.
    void showEvent(QShowEvent* event) override;

  private:
    struct Piece {
        QString text;
        int x = 0;
        int width = 0;
    };
    // Measured once per text and font: the form sizes each label by it before
    // the label is painted.
    const QList<Piece>& pieces() const;
    int lineHeight() const;

    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable QList<Piece> pieces_;
    mutable int lineHeight_ = 0;
    mutable bool measured_ = false;
};
