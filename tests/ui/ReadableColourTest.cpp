// Colours on dark desktop themes: the contrast rule, and the instructions
// window's addresses on a light and on a dark palette.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QtTest>

#include "ReadableColour.h"
#include "Uabout.h"
#include "WiredWindows.h"

// Tests a contrast ratio first, then the rule that lightens a colour on a dark background, and
// last the colours two labels of an actual window end up with. Each _data method fills a table,
// and Qt Test runs the method of the same name without that suffix once per row, where QFETCH
// reads the columns by name. The last test swaps the application's palette, which is shared state,
// before it builds its windows.
class ReadableColourTest : public QObject {
    Q_OBJECT

  private slots:
    void ContrastFollowsTheLuminance_data();
    void ContrastFollowsTheLuminance();
    void ColoursChangeOnlyOnADarkBackground_data();
    void ColoursChangeOnlyOnADarkBackground();
    void AddressesStayReadable_data();
    void AddressesStayReadable();
};

void ReadableColourTest::ContrastFollowsTheLuminance_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same grey") << QColor(128, 128, 128) << QColor(128, 128, 128) << 1.0;
    // Blue's luminance is 0.0722: (1 + 0.05) / (0.0722 + 0.05) = 8.59.
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    // Grey 118 is the lightest on which white still reaches 4.5.
    QTest::newRow("white on grey 118") << QColor(Qt::white) << QColor(118, 118, 118) << 4.54;
}

void ReadableColourTest::ContrastFollowsTheLuminance() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The table's ratios are rounded to two decimals, hence the tolerance: blue on white is 8.5925
    // against 8.59.
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
    QCOMPARE(ContrastRatio(a, b), ContrastRatio(b, a));
}

void ReadableColourTest::ColoursChangeOnlyOnADarkBackground_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("kept");
    QTest::newRow("blue on a light face") << QColor(0, 0, 255) << QColor(240, 240, 240) << true;
    // Light, though blue has only 2.2:1 on it: the light theme's colours stay.
    QTest::newRow("blue on mid grey") << QColor(0, 0, 255) << QColor(128, 128, 128) << true;
    // About 1.43:1, from (0.0722 + 0.05) / (0.0356 + 0.05), so blue must be lightened here.
    QTest::newRow("blue on dark grey") << QColor(0, 0, 255) << QColor(53, 53, 53) << false;
    QTest::newRow("navy on black") << QColor(0, 0, 128) << QColor(Qt::black) << false;
    QTest::newRow("teal on dark blue-grey") << QColor(0, 128, 128) << QColor(42, 46, 50) << false;
    // A dark background alone changes nothing: yellow already has (0.9278 + 0.05) / (0.0356 +
    // 0.05), about 11.4:1.
    QTest::newRow("yellow on dark grey") << QColor(255, 255, 0) << QColor(53, 53, 53) << true;
}

// Kept exactly, or lightened to 4.5:1 and no further: one step less would
// not reach it.
void ReadableColourTest::ColoursChangeOnlyOnADarkBackground() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor shown = ReadableOn(colour, background);
    // Kept rows stop here because they need not reach the text contrast, as blue on mid grey
    // shows.
    if (kept) {
        QCOMPARE(shown, colour);
        return;
    }
    QVERIFY(ContrastRatio(shown, background) >= kTextContrast);
    const double share = LighteningFor(colour, background);
    // The share is a fraction, so 1/256 is about one step of an 8-bit channel.
    QVERIFY(ContrastRatio(Lightened(colour, share - 1.0 / 256), background) < kTextContrast);
}

void ReadableColourTest::AddressesStayReadable_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << QColor(239, 239, 239) << false;
    QTest::newRow("dark theme") << QColor(53, 53, 53) << true;
}

void ReadableColourTest::AddressesStayReadable() {
    QFETCH(QColor, face);
    QFETCH(bool, dark);
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    QApplication::setPalette(palette);
    {
        // Built under the test palette, and destroyed at the end of this block, before the
        // original palette returns.
        TWiredWindows windows;
        const QLabel* email = windows.About->Label1;
        const QLabel* web = windows.About->Label2;
        const QColor emailColour = email->palette().color(QPalette::WindowText);
        const QColor webColour = web->palette().color(QPalette::WindowText);
        const QColor background = windows.About->palette().color(QPalette::Window);
        // The contrast checks below mean something only if the window really took the row's face
        // colour.
        QCOMPARE(background, face);
        if (dark) {
            QVERIFY(ContrastRatio(emailColour, background) >= kTextContrast);
            QVERIFY(ContrastRatio(webColour, background) >= kTextContrast);
        } else {
            // Compared exactly rather than by contrast: teal on this face has only about 4.15:1,
            // and still must not change.
            QCOMPARE(emailColour, QColor(0, 128, 128));
            QCOMPARE(webColour, QColor(0, 0, 255));
        }
    }
    QApplication::setPalette(original);
}

QTEST_MAIN(ReadableColourTest)
#include "ReadableColourTest.moc"
