// The illustration on page "基础尺寸": plan and section of a three-step footing
// with the names of its sizes, drawn by the program.
#pragma once

#include <QWidget>

class QPainter;

// Draws the illustration into a 297 × 116 pixel area whose top-left corner is
// the painter's origin.
void DrawFootingPicture(QPainter& painter);

class FootingPicture : public QWidget {
    Q_OBJECT
  public:
    explicit FootingPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {297, 116}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};
