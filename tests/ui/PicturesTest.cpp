// The button pictures and the program's icon: drawn at twice the pixels for a
// scale factor of 2, and the arrows' colours lightened on a dark button face
// only, measured also as the style paints the main window's buttons.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QtTest>
#include <algorithm>

#include "BitBtn.h"
#include "Form1.h"
#include "Pictures.h"
#include "ReadableColour.h"
#include "WiredWindows.h"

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

// A palette of a dark desktop theme.
QPalette DarkPalette() {
    QPalette palette;
    const QColor face(53, 53, 53);
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, face);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    return palette;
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
    void ButtonsStandOutAsPainted_data();
    void ButtonsStandOutAsPainted();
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
    // The red shaft stays red on a light face, and stands out on a dark one
    // as a graphic must, still a red.
    const QColor kRed(255, 0, 0);
    const QList<QPoint> red = PixelsOf(drawing, kRed);
    QVERIFY(!red.isEmpty());
    QCOMPARE(QColor(light.pixel(red.first())), kRed);
    const QColor darkRed = dark.pixel(red.first());
    QVERIFY2(ContrastRatio(darkRed, kDarkFace) >= kGraphicsContrast, qPrintable(darkRed.name()));
    QVERIFY(darkRed.red() == 255 && darkRed.green() == darkRed.blue() && darkRed.green() < 200);
}

void PicturesTest::ButtonsStandOutAsPainted_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark theme") << true;
    QTest::newRow("light theme") << false;
}

// The main window's buttons as the style paints them: on a dark theme every
// coloured pixel of a picture that borders the painted face (whose gradient
// is lighter than the palette's colour) stands out from it as a graphic must;
// on a light theme the pictures keep their colours exactly.
void PicturesTest::ButtonsStandOutAsPainted() {
    QFETCH(bool, dark);
    const QPalette saved = QApplication::palette();
    if (dark) QApplication::setPalette(DarkPalette());
    double least = 21;
    int pairs = 0;
    QSet<QRgb> colours;
    {
        TWiredWindows windows;
        const QList<TBitBtn*> buttons = windows.Form->findChildren<TBitBtn*>();
        QCOMPARE(buttons.size(), 5);
        for (TBitBtn* button : buttons) {
            const QImage painted = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            auto coloured = [](const QColor& c) {
                return std::max({c.red(), c.green(), c.blue()}) -
                           std::min({c.red(), c.green(), c.blue()}) >
                       40;
            };
            for (int y = 1; y < painted.height() - 1; ++y) {
                // The face's colour in this row, beside the frame, away from
                // the picture and the caption.
                const QRgb face = painted.pixel(4, y);
                for (int x = 1; x < painted.width() - 1; ++x) {
                    const QColor colour = painted.pixel(x, y);
                    if (!coloured(colour)) continue;
                    colours.insert(colour.rgb());
                    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0)}) {
                        if (painted.pixel(QPoint(x, y) + step) != face) continue;
                        least = std::min(least, ContrastRatio(colour, QColor(face)));
                        ++pairs;
                    }
                }
            }
        }
    }
    QApplication::setPalette(saved);
    QVERIFY(pairs > 10);
    if (dark) {
        QVERIFY2(least >= kGraphicsContrast, qPrintable(QString::number(least)));
    } else {
        for (const QColor drawn : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 128)})
            QVERIFY2(colours.contains(drawn.rgb()), qPrintable(drawn.name()));
    }
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
