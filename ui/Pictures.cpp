#include "Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace {

constexpr int kPictureSize = 16;

QPixmap Half(const QImage& both, int index, QRgb transparent) {
    const QImage half = both.copy(index * kPictureSize, 0, kPictureSize, kPictureSize);
    QPixmap pixmap = QPixmap::fromImage(half);
    pixmap.setMask(QBitmap::fromImage(half.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
}

}  // namespace

QIcon ButtonPicture(const QString& name) {
    const QImage both(QStringLiteral(":/pictures/%1.xpm").arg(name));
    const QRgb transparent = both.pixel(0, both.height() - 1);
    QIcon icon;
    icon.addPixmap(Half(both, 0, transparent), QIcon::Normal);
    icon.addPixmap(Half(both, 1, transparent), QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/shulan-%1.png").arg(size));
    return icon;
}

QIcon BlankIcon() {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}
