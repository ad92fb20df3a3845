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

  private:
    struct Piece {
        QString text;
        int x = 0;
        int width = 0;
    };
    QList<Piece> pieces() const;
};
