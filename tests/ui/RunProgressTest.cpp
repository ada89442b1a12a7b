// The progress window of a long run: the share read, a busy bar where the size
// is unknown, and every way of cancelling it.
#include <QAccessible>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <cstdint>
#include <optional>

#include "RunProgress.h"

class RunProgressTest : public QObject {
    Q_OBJECT

  private slots:
    void ShowsTheShareRead_data();
    void ShowsTheShareRead();
    void IsBusyWithoutASize();
    void EveryWayOutCancels_data();
    void EveryWayOutCancels();
    void IsModalOverItsOwner();
};

void RunProgressTest::ShowsTheShareRead_data() {
    QTest::addColumn<quint64>("size");
    QTest::addColumn<quint64>("read");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing yet") << quint64(1000) << quint64(0) << "0%";
    QTest::newRow("a quarter") << quint64(1000) << quint64(250) << "25%";
    // Rounded down: 99.9% is not yet all of it.
    QTest::newRow("one byte short") << quint64(1000) << quint64(999) << "99%";
    QTest::newRow("all") << quint64(1000) << quint64(1000) << "100%";
    QTest::newRow("the file grew") << quint64(1000) << quint64(1200) << "100%";
    // 3 GB of 6 GB: beyond what a 32-bit count of bytes holds.
    QTest::newRow("beyond 32 bits") << quint64(6'000'000'000) << quint64(3'000'000'000) << "50%";
    // 2^61 of 2^62 bytes: read * 100 leaves 64 bits, the share does not.
    QTest::newRow("read times 100 beyond 64 bits")
        << (quint64(1) << 62) << (quint64(1) << 61) << "50%";
}

void RunProgressTest::ShowsTheShareRead() {
    QFETCH(quint64, size);
    QFETCH(quint64, read);
    QFETCH(QString, shown);
    TRunProgress progress(size, nullptr);
    progress.ShowBytesRead(read);
    QCOMPARE(progress.Bar->text(), shown);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(progress.Bar);
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->text(QAccessible::Description), shown);
    QVERIFY(!bar->text(QAccessible::Name).isEmpty());
}

void RunProgressTest::IsBusyWithoutASize() {
    TRunProgress progress(std::nullopt, nullptr);
    progress.ShowBytesRead(123456);
    QCOMPARE(progress.Bar->minimum(), 0);
    QCOMPARE(progress.Bar->maximum(), 0);
    QCOMPARE(progress.windowTitle(), QString::fromUtf8("正在统计"));
    QCOMPARE(progress.CancelButton->text(), QString::fromUtf8("取消"));
}

void RunProgressTest::EveryWayOutCancels_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("取消 clicked") << 0;
    QTest::newRow("space on 取消") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("Return: 取消 is the default") << 3;
    QTest::newRow("keypad Enter") << 4;
    QTest::newRow("window closed") << 5;
}

// Every key and click goes to the window's handle, as the window system
// delivers it, so that Qt routes it to the control with the focus or under the
// pointer.
void RunProgressTest::EveryWayOutCancels() {
    QFETCH(int, how);
    TRunProgress progress(1000, nullptr);
    progress.show();
    QVERIFY(QTest::qWaitForWindowActive(&progress));
    QWindow* window = progress.windowHandle();
    QSignalSpy rejected(&progress, &QDialog::rejected);
    const QPoint onCancel =
        progress.CancelButton->mapTo(&progress, progress.CancelButton->rect().center());
    if (how == 0) QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onCancel);
    if (how == 1) {
        progress.CancelButton->setFocus();
        QTest::keyClick(window, Qt::Key_Space);
    }
    if (how == 2) QTest::keyClick(window, Qt::Key_Escape);
    if (how == 3) QTest::keyClick(window, Qt::Key_Return);
    if (how == 4) QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    if (how == 5) window->close();
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!progress.isVisible());
}

void RunProgressTest::IsModalOverItsOwner() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TRunProgress progress(1000, &owner);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    // What the window manager is told: a modal window, transient for the
    // program's group rather than its owner, so that it is minimised alone.
    QCOMPARE(progress.windowHandle()->modality(), Qt::ApplicationModal);
    QCOMPARE(progress.parentWidget(), &owner);
    QVERIFY(progress.windowHandle()->transientParent() == nullptr);
    QCOMPARE(QGuiApplication::modalWindow(), progress.windowHandle());
    // In the always-on-top layer of its owner, which would otherwise be raised
    // above it when clicked.
    QVERIFY(progress.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(progress.CancelButton->isDefault());
}

QTEST_MAIN(RunProgressTest)
#include "RunProgressTest.moc"
