#include "pitch_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

// Characters that a Song face draws full width (two columns).
bool isWide(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
           (u >= 0x2160 && u <= 0x217F); // Roman numerals as in "Ⅱ级"
}

} // namespace

PitchLabel::PitchLabel(QWidget* parent) : QLabel(parent) {}

int PitchLabel::columnWidth() const {
    const int px = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
    // Half the character height, plus one pixel: proportional Latin and the
    // Qt frames of the input controls need a little more room than Song.
    return px / 2 + 1;
}

const QList<PitchLabel::Piece>& PitchLabel::pieces() const {
    const QString t = text();
    if (measured_ && t == measuredText_ && font() == measuredFont_)
        return pieces_;
    const QFontMetrics fm(font());
    QList<Piece> out;
    int column = 0;
    int end = 0; // right edge of the previous piece in pixels
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] == u' ') {
            ++column;
            ++i;
            continue;
        }
        Piece p;
        // A piece starts on its column, but never over the piece before it.
        p.x =
            std::max(column * columnWidth(), out.isEmpty() ? 0 : end + fm.horizontalAdvance(u' '));
        while (i < t.size() && t[i] != u' ') {
            p.text += t[i];
            column += isWide(t[i]) ? 2 : 1;
            ++i;
        }
        p.width = fm.horizontalAdvance(p.text);
        end = p.x + p.width;
        out.append(p);
    }
    measuredText_ = t;
    measuredFont_ = font();
    pieces_ = std::move(out);
    lineHeight_ = fm.height();
    measured_ = true;
    return pieces_;
}

int PitchLabel::lineHeight() const {
    pieces();
    return lineHeight_;
}

QList<QRect> PitchLabel::inkRects() const {
    QList<QRect> out;
    const int h = lineHeight();
    const int y = (height() - h) / 2;
    for (const Piece& p : pieces())
        out.append(QRect(p.x, y, p.width, h));
    return out;
}

QSize PitchLabel::sizeHint() const {
    const QList<QRect> ink = inkRects();
    const int w = ink.isEmpty() ? 0 : ink.back().right() + 1;
    return {w, lineHeight()};
}

void PitchLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (const int needed = sizeHint().width(); width() < needed)
        resize(needed, height());
}

void PitchLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QList<Piece>& ps = pieces();
    const int h = lineHeight();
    const int y = (height() - h) / 2;
    for (const Piece& p : ps)
        style()->drawItemText(&painter, QRect(p.x, y, p.width, h), Qt::AlignLeft | Qt::AlignVCenter,
                              option.palette, isEnabled(), p.text, foregroundRole());
}
