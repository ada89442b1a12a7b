#include "Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <algorithm>

#include "ReadableColour.h"

namespace {

// The blues of the arrows, the bright and the navy half, which vanish on a
// dark button face.
const QColor kBlues[] = {QColor(0, 0, 255), QColor(0, 0, 128)};
// The red of the arrows' shafts and of the calculator's wide key.
const QColor kRed(255, 0, 0);

void Replace(QImage& picture, const QColor& colour, const QColor& by) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour.rgb()) picture.setPixel(x, y, by.rgb());
        }
    }
}

// On a dark button face, lightens the blues of a picture by one share, the one
// that makes the darkest of them stand out there as text would: both halves
// of an arrow then stand out and the bright half stays the brighter. The red
// is lightened for a graphic's contrast, so that it stays red.
void LightenColoursOn(QImage& picture, const QColor& face) {
    double share = 0;
    for (const QColor& blue : kBlues) share = std::max(share, LighteningFor(blue, face));
    if (share > 0) {
        for (const QColor& blue : kBlues) Replace(picture, blue, Lightened(blue, share));
    }
    const double redShare = LighteningFor(kRed, face, kGraphicsContrast);
    if (redShare > 0) Replace(picture, kRed, Lightened(kRed, redShare));
}

// Half `index` (0 the picture, 1 its greyed copy) of a file that holds both
// side by side, square, with `transparent` cut out; `scale` pixels of it to
// one pixel of the screen's.
QPixmap Half(const QImage& both, int index, QRgb transparent, int scale) {
    const int side = both.height();
    const QImage half = both.copy(index * side, 0, side, side);
    QPixmap pixmap = QPixmap::fromImage(half);
    pixmap.setMask(QBitmap::fromImage(half.createMaskFromColor(transparent, Qt::MaskInColor)));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

}  // namespace

QIcon ButtonPicture(const QString& name, const QColor& face) {
    QIcon icon;
    // The 16-pixel drawing, and the one at twice the pixels for screens at a
    // scale factor of 2, which would otherwise show the small one doubled.
    for (const auto& [file, scale] :
         {std::pair{name, 1}, std::pair{name + QStringLiteral("-32"), 2}}) {
        QImage both = QImage(QStringLiteral(":/pictures/%1.xpm").arg(file))
                          .convertToFormat(QImage::Format_RGB32);
        const QRgb transparent = both.pixel(0, both.height() - 1);
        LightenColoursOn(both, face);
        icon.addPixmap(Half(both, 0, transparent, scale), QIcon::Normal);
        icon.addPixmap(Half(both, 1, transparent, scale), QIcon::Disabled);
    }
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    // At a scale factor of 2 the icon picks the drawing of twice the size (the
    // 32-pixel one for a 16-pixel title-bar icon), not the small one doubled.
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/shulan-%1.png").arg(size));
    return icon;
}

QIcon BlankIcon() {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}
