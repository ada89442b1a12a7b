// The button pictures and the program's icon: drawn at twice the pixels for a
// scale factor of 2, and the arrows' blues lightened on a dark button face only.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include "Pictures.h"
#include "ReadableColour.h"

namespace {

const QColor kLightFace(240, 240, 240);  // a light theme's button face
const QColor kDarkFace(53, 53, 53);      // a dark theme's
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// The left half of a picture file: the picture without its greyed copy.
QImage PictureHalf(const QString& file) {
    const QImage both(QStringLiteral(":/pictures/%1.xpm").arg(file));
    return both.copy(0, 0, both.height(), both.height()).convertToFormat(QImage::Format_RGB32);
}

// The icon's picture as a screen at `scale` gets it for a 16-pixel button
// picture, pixel for pixel, with the transparent pixels filled with `face`.
QImage Shown(const QIcon& icon, qreal scale, const QColor& face) {
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
    QImage image(pixmap.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixmap.devicePixelRatio());
    image.fill(face);
    {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, pixmap);
    }
    image.setDevicePixelRatio(1);
    return image;
}

// The places of the pixels of `colour` in a picture.
QList<QPoint> PixelsOf(const QImage& picture, const QColor& colour) {
    QList<QPoint> places;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour.rgb()) places << QPoint(x, y);
        }
    }
    return places;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void ButtonPicturesHaveTheirOwnDrawingAtScale2_data();
    void ButtonPicturesHaveTheirOwnDrawingAtScale2();
    void TheWindowIconHasItsOwnDrawingAtScale2();
    void ArrowsStandOutOnADarkFaceOnly_data();
    void ArrowsStandOutOnADarkFaceOnly();
};

void PicturesTest::ButtonPicturesHaveTheirOwnDrawingAtScale2_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"browse", "execute", "calculator", "instructions", "close"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// At a scale factor of 2 the button shows the 32-pixel drawing, pixel for
// pixel, not the 16-pixel one doubled; at 1 the 16-pixel one.
void PicturesTest::ButtonPicturesHaveTheirOwnDrawingAtScale2() {
    QFETCH(QString, name);
    const QIcon icon = ButtonPicture(name, kLightFace);
    const QImage small = PictureHalf(name);
    const QImage large = PictureHalf(name + QStringLiteral("-32"));
    QCOMPARE(large.size(), QSize(32, 32));
    const QRgb transparent = large.pixel(0, 31);

    const QImage atScale1 = Shown(icon, 1, QColor::fromRgb(transparent));
    const QImage atScale2 = Shown(icon, 2, QColor::fromRgb(transparent));
    QCOMPARE(atScale1.size(), QSize(16, 16));
    QCOMPARE(atScale2.size(), QSize(32, 32));
    QCOMPARE(atScale1, small);
    QCOMPARE(atScale2, large);
    const QImage doubled = small.scaled(32, 32);
    QVERIFY(large != doubled);
}

void PicturesTest::TheWindowIconHasItsOwnDrawingAtScale2() {
    // Compared premultiplied, as a pixmap holds the drawing's smoothed edges.
    const QImage drawn32 = QImage(QStringLiteral(":/icons/shulan-32.png"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shown = ProgramIcon()
                       .pixmap(QSize(16, 16), 2)
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown, drawn32);
    const QImage shown1 = ProgramIcon().pixmap(QSize(16, 16), 1).toImage();
    QCOMPARE(shown1.size(), QSize(16, 16));
}

void PicturesTest::ArrowsStandOutOnADarkFaceOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("scale");
    for (const char* name : {"browse", "execute"}) {
        for (qreal scale : {1.0, 2.0}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(name).arg(scale)))
                << QString::fromLatin1(name) << scale;
        }
    }
}

// Where the drawing has navy, a light face shows navy exactly and a dark face
// a colour readable on it; the bright half stays the brighter.
void PicturesTest::ArrowsStandOutOnADarkFaceOnly() {
    QFETCH(QString, name);
    QFETCH(qreal, scale);
    const QImage drawing = PictureHalf(scale == 1 ? name : name + QStringLiteral("-32"));
    const QList<QPoint> navy = PixelsOf(drawing, kNavy);
    const QList<QPoint> blue = PixelsOf(drawing, kBlue);
    QVERIFY(!navy.isEmpty() && !blue.isEmpty());

    const QImage light = Shown(ButtonPicture(name, kLightFace), scale, kLightFace);
    QCOMPARE(QColor(light.pixel(navy.first())), kNavy);
    QCOMPARE(QColor(light.pixel(blue.first())), kBlue);

    const QImage dark = Shown(ButtonPicture(name, kDarkFace), scale, kDarkFace);
    const QColor darkNavy = dark.pixel(navy.first());
    const QColor darkBlue = dark.pixel(blue.first());
    QVERIFY2(ContrastRatio(darkNavy, kDarkFace) >= kTextContrast, qPrintable(darkNavy.name()));
    QVERIFY(ContrastRatio(darkBlue, kDarkFace) > ContrastRatio(darkNavy, kDarkFace));
    for (const QPoint& place : navy) QCOMPARE(QColor(dark.pixel(place)), darkNavy);
    // The red shaft is left as it is.
    const QList<QPoint> red = PixelsOf(drawing, QColor(255, 0, 0));
    QVERIFY(!red.isEmpty());
    QCOMPARE(QColor(dark.pixel(red.first())), QColor(255, 0, 0));
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
