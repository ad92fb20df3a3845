#include "preview_image.h"

#include "model/whole_number.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {
    // Moves are reported with or without a button down; the window decides.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QImage& PreviewImage::picture() {
    if (picture_.isNull()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    return picture_;
}

void PreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // Stretched to the control and centred; the same size as the control, so 1:1.
    painter.drawImage(rect(), picture_);
}

// Widget position to bitmap pixel, undoing the stretch should the sizes differ.
QPoint PreviewImage::imagePoint(const QPointF& widgetPos) const {
    if (picture_.isNull() || picture_.size() == size() || width() <= 0 || height() <= 0)
        return widgetPos.toPoint();
    // A position no mouse can reach is taken as the corner, not converted.
    const auto pixel = [](double v) { return ToInt(std::floor(v)).value_or(0); };
    return QPoint(pixel(widgetPos.x() * picture_.width() / width()),
                  pixel(widgetPos.y() * picture_.height() / height()));
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), imagePoint(event->position()));
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(imagePoint(event->position()));
}

void PreviewImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), imagePoint(event->position()));
    // The menu opens after the release, so the release is never swallowed by it
    // and a drag cannot stay "down" behind the menu.
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
}

void PreviewImage::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Mouse)
        emit popupRequested(mapToGlobal(rect().center()));
    event->accept();
}

void PreviewImage::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(imagePoint(event->position()), event->angleDelta(), event->modifiers());
    event->accept();
}
