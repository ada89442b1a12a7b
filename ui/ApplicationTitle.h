#pragma once

#include <QString>

// The application's title: the main window's caption, the label of its taskbar
// button and the caption of the error box. The two dashes are full-width
// hyphen-minus signs (U+FF0D).
inline QString ApplicationTitle() {
    return QStringLiteral("数览－－茴砚生设计");
}
