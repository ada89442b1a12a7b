#include "BoxTextFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The blank that an edit box keeps on each side of its text, inside its frame
// and text margins.
constexpr int kEditBoxSideMargin = 2;
// Room left free after the text, besides the one an edit box keeps for its
// cursor, so that the last character never touches the edge.
constexpr qreal kRoomAfterText = 1;
// How much smaller each try is, in pixels of character height.
constexpr qreal kSizeStep = 0.125;

// The width in which the box shows its text without scrolling: what lies inside
// its frame and text margins, less the side margins, the cursor and the room.
qreal TextRoom(const QLineEdit* box) {
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, box)
                               .marginsRemoved(box->textMargins());
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box);
    return contents.width() - 2 * kEditBoxSideMargin - cursor - kRoomAfterText;
}

// `face` at a character height of `pixels`, which may be fractional: set as
// points at the box's resolution, since a pixel size is whole.
QFont FaceAt(const QFont& face, qreal pixels, const QWidget* box) {
    QFont font(face);
    font.setPointSizeF(pixels * 72 / box->logicalDpiY());
    return font;
}

qreal PixelsOf(const QFont& face, const QWidget* box) {
    return face.pixelSize() > 0 ? face.pixelSize() : face.pointSizeF() * box->logicalDpiY() / 72;
}

// The largest character height, up to that of `face`, at which the box's text
// fits in it.
qreal FittingPixels(const QLineEdit* box, const QFont& face) {
    const QString text = box->text();
    const qreal room = TextRoom(box);
    const qreal width = QFontMetricsF(face, box).horizontalAdvance(text);
    const qreal facePixels = PixelsOf(face, box);
    if (width <= room) return facePixels;
    // Widths shrink about in proportion to the size, but hinting rounds each
    // size's advances its own way: start from the proportional size and step
    // down until the text fits.
    qreal pixels = facePixels * room / width;
    while (pixels > 1 &&
           QFontMetricsF(FaceAt(face, pixels, box), box).horizontalAdvance(text) > room)
        pixels -= kSizeStep;
    return pixels;
}

void Fit(const QList<QLineEdit*>& boxes, const QFont& face) {
    if (boxes.isEmpty()) return;
    const qreal facePixels = PixelsOf(face, boxes.first());
    qreal pixels = facePixels;
    for (const QLineEdit* box : boxes) pixels = std::min(pixels, FittingPixels(box, face));
    for (QLineEdit* box : boxes) {
        box->setFont(pixels < facePixels ? FaceAt(face, pixels, box) : face);
        box->setToolTip(box->text());
    }
}

}  // namespace

void ShrinkTextsToFit(const QList<QLineEdit*>& boxes) {
    if (boxes.isEmpty()) return;
    const QFont face = boxes.first()->font();
    for (QLineEdit* box : boxes) {
        QObject::connect(box, &QLineEdit::textChanged, box, [boxes, face] { Fit(boxes, face); });
    }
    Fit(boxes, face);
}
