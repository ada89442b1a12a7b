#include "WindowFonts.h"

#include <QStringList>

namespace {

// Chinese faces for the window's 11-pixel texts, most compact first: the line
// of WenQuanYi Micro Hei takes 13 pixels at this size, that of Noto Sans CJK 16.
const QStringList kChineseSans = {QStringLiteral("WenQuanYi Micro Hei"),
                                  QStringLiteral("Noto Sans CJK SC")};

// The first of `families` that fontconfig has, at a character height of
// `pixels`; `hint` picks the kind of face where none of them is installed.
QFont Face(const QStringList& families, QFont::StyleHint hint, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont WindowFont() {
    return Face(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")} +
                    kChineseSans,
                QFont::SansSerif, 11);
}

QFont BoxFont() {
    // Digits 4.9 pixels wide in Liberation Sans Narrow (and in the same design,
    // Nimbus Sans Narrow), against 6.8 in DejaVu Sans; DejaVu Sans Condensed,
    // at 6.1, is the fallback where neither is installed.
    return Face(
        QStringList{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                    QStringLiteral("DejaVu Sans Condensed")} +
            kChineseSans,
        QFont::SansSerif, 11);
}

QFont MemoFont() {
    // At 16 pixels the Song faces SimSun and AR PL UMing take 15 or 16 pixels a
    // line, WenQuanYi Micro Hei 19, the Noto CJK faces 23.
    return Face(
        {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("AR PL UMing CN"),
         QStringLiteral("AR PL SungtiL GB"), QStringLiteral("WenQuanYi Micro Hei"),
         QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")},
        QFont::Serif, 16);
}
