#include "PaintedFace.h"

#include <QImage>
#include <QPushButton>

#include "ReadableColour.h"

QColor LightestPaintedButtonFace(const QWidget* like) {
    // A button of the program's size, painted off the screen.
    QPushButton button;
    button.setPalette(like->palette());
    button.resize(60, 25);
    QImage painted(button.size(), QImage::Format_RGB32);
    painted.fill(like->palette().color(QPalette::Window));
    button.render(&painted);
    // The frame and its shading take the outer pixels.
    constexpr int kFrame = 4;
    QColor lightest = like->palette().color(QPalette::Button);
    for (int y = kFrame; y < painted.height() - kFrame; ++y) {
        for (int x = kFrame; x < painted.width() - kFrame; ++x) {
            const QColor colour = painted.pixel(x, y);
            if (ContrastRatio(colour, Qt::black) > ContrastRatio(lightest, Qt::black))
                lightest = colour;
        }
    }
    return lightest;
}
