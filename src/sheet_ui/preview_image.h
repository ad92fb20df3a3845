// The image of the preview window: a bitmap of its own size that the sheet is
// drawn into, shown stretched to the control, with the mouse reported in image
// pixels.
#pragma once

#include <QImage>
#include <QWidget>

class PreviewImage : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewImage(QWidget* parent = nullptr);

    // The drawing surface; its size follows the control's size the first time
    // it is asked for, as a picture made when its canvas is first used.
    QImage& picture();
    const QImage& picture() const { return picture_; }

  signals:
    void mouseDown(Qt::MouseButton button, QPoint pos);
    void mouseMove(QPoint pos);
    void mouseUp(Qt::MouseButton button, QPoint pos);
    // Right button released, or the keyboard's menu key.
    void popupRequested(QPoint globalPos);
    // The wheel turned over the image: eighths of a degree, as Qt counts them.
    void wheelTurned(QPoint pos, QPoint angleDelta, Qt::KeyboardModifiers modifiers);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QPoint imagePoint(const QPointF& widgetPos) const;

    QImage picture_;
};
