// Both windows open centred on the screen with their frames: the whole window,
// frame included, stands at (screen - frame) / 2, remainders dropped. The
// offscreen platform frames its windows as a window manager does, with a
// border that the window learns only once it is shown.
#include <QScreen>
#include <QtTest>

#include "Pictures.h"
#include "WiredWindows.h"

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { windows_ = std::make_unique<TWiredWindows>(); }
    void cleanup() { windows_.reset(); }

    void FirstShowingCentresTheFrame_data();
    void FirstShowingCentresTheFrame();
    void InstructionsWindowShowsNoIcon();

  private:
    std::unique_ptr<TWiredWindows> windows_;
};

void WindowPlacementTest::FirstShowingCentresTheFrame_data() {
    QTest::addColumn<bool>("instructions");
    QTest::newRow("Form1") << false;
    QTest::newRow("AboutBox") << true;
}

void WindowPlacementTest::FirstShowingCentresTheFrame() {
    QFETCH(bool, instructions);
    QWidget* window = instructions ? static_cast<QWidget*>(windows_->About) : windows_->Form;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->geometry();
    const QRect frame = window->frameGeometry();
    // A framed window, or the test would not tell frame from client area.
    QVERIFY(frame.size() != window->size());
    const QPoint centred(screen.left() + (screen.width() - frame.width()) / 2,
                         screen.top() + (screen.height() - frame.height()) / 2);
    QTRY_COMPARE(window->frameGeometry().topLeft(), centred);
}

void WindowPlacementTest::InstructionsWindowShowsNoIcon() {
    const QImage icon = windows_->About->windowIcon().pixmap(16, 16).toImage();
    QVERIFY(!icon.isNull());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
    }
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
