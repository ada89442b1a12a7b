#pragma once

#include <QString>

#include "WindowTexts.h"

// The application's title (kApplicationTitle) as Qt's text.
inline QString ApplicationTitle() {
    return QString::fromUtf8(kApplicationTitle);
}
