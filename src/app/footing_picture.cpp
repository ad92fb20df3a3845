#include "footing_picture.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kTick = 2; // half length of the slash that ends a dimension line

void tick(QPainter& p, int x, int y) {
    p.drawLine(x - kTick, y + kTick, x + kTick, y - kTick);
}

// Extension lines are dotted, so that they do not read as edges of the footing.
void extension(QPainter& p, QPoint a, QPoint b) {
    const QPen pen = p.pen();
    QPen dotted = pen;
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(a, b);
    p.setPen(pen);
}

// Horizontal dimension line from x1 to x2 at height y, its name in a gap in the
// middle, extension lines up to yFrom.
void dimX(QPainter& p, int x1, int x2, int y, int yFrom, const QString& name) {
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(name) + 2;
    const int mid = (x1 + x2) / 2;
    extension(p, QPoint(x1, yFrom + 2), QPoint(x1, y + 2));
    extension(p, QPoint(x2, yFrom + 2), QPoint(x2, y + 2));
    if (name.isEmpty()) {
        p.drawLine(x1, y, x2, y);
    } else {
        p.drawLine(x1, y, mid - w / 2, y);
        p.drawLine(mid + w - w / 2, y, x2, y);
    }
    tick(p, x1, y);
    tick(p, x2, y);
    p.drawText(QRect(mid - w / 2, y - fm.height() / 2, w, fm.height()), Qt::AlignCenter, name);
}

// Vertical dimension line from y1 to y2 at x, its name turned to read upwards.
void dimY(QPainter& p, int y1, int y2, int x, int xFrom, const QString& name) {
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(name) + 2;
    const int mid = (y1 + y2) / 2;
    extension(p, QPoint(xFrom - 2, y1), QPoint(x - 2, y1));
    extension(p, QPoint(xFrom - 2, y2), QPoint(x - 2, y2));
    p.drawLine(x, y1, x, mid - w / 2);
    p.drawLine(x, mid + w - w / 2, x, y2);
    tick(p, x, y1);
    tick(p, x, y2);
    p.save();
    p.translate(x, mid);
    p.rotate(-90);
    p.drawText(QRect(-w / 2, -fm.height() / 2, w, fm.height()), Qt::AlignCenter, name);
    p.restore();
}

void centreLine(QPainter& p, QPoint a, QPoint b) {
    QPen pen = p.pen();
    QPen dashDot = pen;
    dashDot.setDashPattern({6, 2, 1, 2});
    p.setPen(dashDot);
    p.drawLine(a, b);
    p.setPen(pen);
}

void text(QPainter& p, int x, int y, const QString& s, int flags = Qt::AlignLeft) {
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(s) + 1;
    const int left = (flags & Qt::AlignRight) ? x - w : x;
    p.drawText(QRect(left, y - fm.height() / 2, w, fm.height()), Qt::AlignCenter, s);
}

void drawPlan(QPainter& p) {
    const QRect steps[3] = {QRect(QPoint(36, 10), QPoint(124, 64)),
                            QRect(QPoint(48, 18), QPoint(112, 56)),
                            QRect(QPoint(60, 26), QPoint(100, 48))};
    const QRect column(QPoint(71, 31), QPoint(89, 43));
    for (const QRect& r : steps)
        p.drawRect(r);
    p.drawRect(column);
    p.drawLine(column.topLeft(), column.bottomRight());
    p.drawLine(column.topRight(), column.bottomLeft());

    for (int k = 0; k < 3; ++k) {
        const QRect& r = steps[k];
        const QString n = QString::number(k + 1);
        dimX(p, r.left(), r.right(), 98 - 12 * k, r.bottom(), QStringLiteral("Bx(%1)").arg(n));
        dimY(p, r.top(), r.bottom(), 8 + 10 * k, r.left(), QStringLiteral("By(%1)").arg(n));
    }

    const QPoint c = column.center();
    centreLine(p, QPoint(32, c.y()), QPoint(131, c.y()));
    centreLine(p, QPoint(c.x(), 3), QPoint(c.x(), 68));
    text(p, 134, c.y(), QStringLiteral("x"));
    text(p, c.x() + 3, 4, QStringLiteral("y"));

    // Column sizes on leaders to the free strip right of the plan.
    p.drawLine(column.right() - 4, column.top(), 128, 15);
    text(p, 129, 13, QStringLiteral("bc"));
    p.drawLine(column.right(), column.bottom() - 3, 128, 57);
    text(p, 129, 59, QStringLiteral("hc"));
}

void drawSection(QPainter& p) {
    constexpr int under = 78;             // underside of the base
    const int tops[3] = {66, 54, 42};     // top of step 1, 2, 3
    const int lefts[3] = {198, 212, 226}; // left face of step 1, 2, 3
    const int cx = 246;
    const int colLeft = 237, colRight = 255, colTop = 22;

    // Profile: underside, the three steps and the column stub.
    QPolygon outline;
    outline << QPoint(lefts[0], under);
    for (int k = 0; k < 3; ++k) {
        outline << QPoint(lefts[k], tops[k]);
        outline << QPoint(k < 2 ? lefts[k + 1] : colLeft, tops[k]);
    }
    outline << QPoint(colLeft, colTop) << QPoint(colRight, colTop);
    for (int k = 2; k >= 0; --k) {
        const int right = 2 * cx - lefts[k];
        outline << QPoint(k < 2 ? 2 * cx - lefts[k + 1] : colRight, tops[k]);
        outline << QPoint(right, tops[k]);
    }
    outline << QPoint(2 * cx - lefts[0], under);
    p.drawPolygon(outline);

    // Bottom bars: the x bars as a line, the y bars cut as dots.
    p.drawLine(lefts[0] + 3, under - 4, 2 * cx - lefts[0] - 3, under - 4);
    for (int x = lefts[0] + 6; x <= 2 * cx - lefts[0] - 6; x += 8)
        p.fillRect(x - 1, under - 7, 2, 2, Qt::black);
    p.drawLine(279, 38, 284, under - 4);
    text(p, 279, 34, QStringLiteral("Asx"));
    p.drawLine(288, 52, 286, under - 6);
    text(p, 281, 48, QStringLiteral("Asy"));

    for (int k = 0; k < 3; ++k) {
        const int right = 2 * cx - lefts[k];
        const QString n = QString::number(k + 1);
        dimX(p, lefts[k], right, 108 - 10 * k, under, QStringLiteral("Bx(%1)").arg(n));
        // Heights measured from the underside to the top of each step.
        const int x = 190 - 9 * k;
        extension(p, QPoint(172, tops[k]), QPoint(lefts[k] - 2, tops[k]));
        p.drawLine(x, under, x, tops[k]);
        tick(p, x, tops[k]);
        tick(p, x, under);
        text(p, 171, tops[k], QStringLiteral("H(%1)").arg(n), Qt::AlignRight);
    }
    extension(p, QPoint(170, under), QPoint(lefts[0] - 2, under));
    dimX(p, colLeft, colRight, 16, colTop, QString());
    text(p, cx - 5, 9, QStringLiteral("bc"));
}

} // namespace

void DrawFootingPicture(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, 297, 116), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(9);
    painter.setFont(font);
    drawPlan(painter);
    drawSection(painter);
    painter.restore();
}

FootingPicture::FootingPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(297, 116);
}

void FootingPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawFootingPicture(painter);
}
