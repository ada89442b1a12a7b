#include "WindowFonts.h"

#include <QStringList>

namespace {

// Chinese faces for the window's 11-pixel texts, most compact first: the line
// of WenQuanYi Micro Hei takes 13 pixels at this size, that of Noto Sans CJK 16.
const QStringList kChineseSans = {QStringLiteral("WenQuanYi Micro Hei"),
                                  QStringLiteral("Noto Sans CJK SC")};

}  // namespace

QFont WindowFont() {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")} +
                     kChineseSans);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont BoxFont() {
    QFont font;
    // Digits 4.9 pixels wide in Liberation Sans Narrow (and in the same design,
    // Nimbus Sans Narrow), against 6.8 in DejaVu Sans; DejaVu Sans Condensed,
    // at 6.1, is the fallback where neither is installed.
    font.setFamilies(QStringList{QStringLiteral("Liberation Sans Narrow"),
                                 QStringLiteral("Nimbus Sans Narrow"),
                                 QStringLiteral("DejaVu Sans Condensed")} +
                     kChineseSans);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont MemoFont() {
    QFont font;
    // At 16 pixels the Song faces SimSun and AR PL UMing take 15 or 16 pixels a
    // line, WenQuanYi Micro Hei 19, the Noto CJK faces 23.
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    return font;
}
