#include "Label.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::paintEvent(QPaintEvent*) {
    // The line as Qt sets it, with the ascent and descent of the faces that
    // actually supply its glyphs (the fallback CJK face for Chinese text).
    QTextLayout layout(text(), font(), this);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    const QRect area = contentsRect();
    // Raised by the whole pixels of the overflow, so that the glyphs keep the
    // face's hinting; the descent may then end less than a pixel below the
    // label, where the Chinese glyphs have none (Noto Sans CJK at 11 pixels:
    // a 15.9-pixel line raised by 2, its glyphs in rows 1 to 12).
    const qreal overflow = line.ascent() + line.descent() - area.height();
    const qreal raise = overflow > 0 ? std::floor(overflow) : 0;

    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), area.top() - raise));
}
