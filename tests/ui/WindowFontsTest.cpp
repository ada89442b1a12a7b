// The windows' texts fit their controls with the faces the desktop supplies:
// the usage text down to its date, the labels' glyphs inside their 13 pixels, a
// 15-digit mean inside its box. Built twice: once with the machine's faces, and
// once with Noto CJK as the only Chinese faces, whose lines are the tallest of
// the usual ones (23 pixels at 16, 16 at 11).
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "Form1.h"
#include "Uabout.h"
#include "WindowFonts.h"
#include "WiredWindows.h"

namespace {

// The rows of an image that hold ink: pixels darker than the light backgrounds
// of the windows and boxes.
std::pair<int, int> InkRows(const QImage& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The number of lines the memo shows its text in, wrapped lines counted.
int LineCount(const QTextEdit* memo) {
    int lines = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        lines += block.layout()->lineCount();
    }
    return lines;
}

}  // namespace

class WindowFontsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init() { windows_ = std::make_unique<TWiredWindows>(); }
    void cleanup() { windows_.reset(); }

    void UsageTextShowsDownToItsDate();
    void LabelGlyphsStayInsideTheirLabels();
    void ResultShowsWholeInItsBox_data();
    void ResultShowsWholeInItsBox();

  private:
    std::unique_ptr<TWiredWindows> windows_;
};

void WindowFontsTest::initTestCase() {
#ifdef NOTO_CJK_ONLY
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        QSKIP("Noto CJK is not installed (Debian package fonts-noto-cjk)");
    }
    // Sure that the faces the windows ask for first are out of reach.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : chinese) QVERIFY2(family.startsWith("Noto"), qPrintable(family));
#endif
}

void WindowFontsTest::UsageTextShowsDownToItsDate() {
    TAboutBox* about = windows_->About;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTextEdit* memo = about->Memo1;
    qInfo() << "usage text in" << QFontInfo(memo->font()).family();

    QTextCursor cursor(memo->document());
    const QRect first = memo->cursorRect(cursor);
    cursor.movePosition(QTextCursor::End);
    const QRect last = memo->cursorRect(cursor);
    QCOMPARE(cursor.block().text(), QStringLiteral("2002-11-21"));

    // 16 pixels from one line to the next, wrapped lines too.
    const int lines = LineCount(memo);
    QVERIFY(lines >= 11);
    QCOMPARE(last.top() - first.top(), 16 * (lines - 1));
    // The last line, the date, lies inside the memo's visible area.
    QVERIFY2(last.bottom() < memo->viewport()->height(),
             qPrintable(QStringLiteral("the date's line ends at %1, the memo shows %2 pixels")
                            .arg(last.bottom() + 1)
                            .arg(memo->viewport()->height())));
    // Nothing is cut off at the memo's edges: the text's ink (the text cursor
    // put aside) keeps off the first and last rows of the visible area.
    memo->setCursorWidth(0);
    const auto [top, bottom] = InkRows(memo->viewport()->grab().toImage());
    QVERIFY(top > 0);
    QVERIFY(bottom < memo->viewport()->height() - 1);
}

// Each label's glyphs show whole: the ink of the 13-pixel label is as tall as
// that of the same text drawn with room to spare, and lies inside the label.
void WindowFontsTest::LabelGlyphsStayInsideTheirLabels() {
    TForm1* form = windows_->Form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    for (QLabel* label :
         {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5, form->Label6}) {
        QCOMPARE(label->height(), 13);
        const auto [top, bottom] = InkRows(label->grab().toImage());
        QVERIFY2(top >= 0, qPrintable(label->text()));

        QLabel spacious(label->text());
        spacious.setFont(label->font());
        spacious.resize(label->width(), 60);
        const auto [roomyTop, roomyBottom] = InkRows(spacious.grab().toImage());
        QCOMPARE(bottom - top, roomyBottom - roomyTop);
        QVERIFY(top > 0);
        QVERIFY(bottom < 12);
    }
}

void WindowFontsTest::ResultShowsWholeInItsBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shrunk");  // too long for the box's 11-pixel face
    QTest::newRow("15-digit mean") << QStringLiteral("1.33333333333333") << false;
    QTest::newRow("negative 15-digit mean") << QStringLiteral("-1.33333333333333") << false;
    QTest::newRow("15-digit total") << QStringLiteral("888888888888888") << false;
    QTest::newRow("comma separator") << QStringLiteral("-8,88888888888888") << false;
    // The longest texts a result can have: negative, 15 digits and a
    // three-digit exponent (22 characters), or the fixed form's smallest
    // magnitudes, "-0.000" and 15 digits (21).
    QTest::newRow("tiny mean") << QStringLiteral("-1.56473654625137E-308") << true;
    QTest::newRow("widest digits, negative exponent")
        << QStringLiteral("-8.88888888888888E-308") << true;
    QTest::newRow("comma, negative exponent") << QStringLiteral("-8,88888888888888E-308") << true;
    QTest::newRow("large total") << QStringLiteral("-3.37037036703703E307") << true;
    QTest::newRow("smallest fixed form") << QStringLiteral("-0.000223456789012345") << true;
    QTest::newRow("widest fixed form") << QStringLiteral("-0.000888888888888888") << true;
    QTest::newRow("largest fixed form") << QStringLiteral("-88888888888888.8") << false;
}

// The text shows whole when moving the cursor from its first character to its
// end does not scroll the box: the cursor then moves by the text's full width,
// and stops short of the box's inner edge.
void WindowFontsTest::ResultShowsWholeInItsBox() {
    QFETCH(QString, text);
    QFETCH(bool, shrunk);
    TForm1* form = windows_->Form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QLineEdit* box = form->Edit3;
    box->setText(text);
    box->setCursorPosition(0);
    box->grab();  // the box works out its scrolling as it paints
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(int(text.size()));
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const qreal width = QFontMetricsF(box->font(), box).horizontalAdvance(text);
    const int pixels = QFontInfo(box->font()).pixelSize();
    qInfo() << text << "is" << width << "pixels wide in" << QFontInfo(box->font()).family() << "at"
            << box->font().pointSizeF() * box->logicalDpiY() / 72 << "pixels";
    QVERIFY2(qAbs(end - start - width) <= 1,
             qPrintable(QStringLiteral("the cursor moved %1 pixels").arg(end - start)));
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    QVERIFY2(end + 2 <= box->width() - frame,
             qPrintable(QStringLiteral("the text ends at %1 of %2").arg(end).arg(box->width())));
    if (shrunk) {
        // Just enough: a glyph that shrinks by more than a fifth is hard to read.
        QVERIFY2(pixels < 11 && pixels >= 9, qPrintable(QString::number(pixels)));
    } else {
        QCOMPARE(box->font(), BoxFont());
    }
    // The next short text has the box's face again.
    box->setText(QStringLiteral("4"));
    QCOMPARE(box->font(), BoxFont());
}

int main(int argc, char* argv[]) {
#ifdef NOTO_CJK_ONLY
    // The machine's font set-up, with every Chinese face but Noto CJK out of
    // reach, read by fontconfig when the application starts.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern>
      <pattern><patelt name="lang"><string>zh-tw</string></patelt></pattern>
    </rejectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>Noto Sans CJK SC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Serif CJK SC</string></patelt></pattern>
    </acceptfont>
  </selectfont>
</fontconfig>
)");
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
#endif
    QApplication application(argc, argv);
    WindowFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowFontsTest.moc"
