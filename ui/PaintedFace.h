#pragma once

#include <QColor>

class QWidget;

// The button face as the style paints it, not as the palette names it: Qt's
// styles paint a gradient, on a dark theme from a grey lighter than the
// palette's button colour to a darker one.
//
// The lightest colour that the style paints inside a push button with the
// palette of `like`, its frame left out: where a colour lightened to stand out
// on a dark face stands out least.
QColor LightestPaintedButtonFace(const QWidget* like);
