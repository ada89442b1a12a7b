// The instructions window: its text and look, hiding on a click in the text and
// on closing, what it keeps while hidden, and the requests of its two labels.
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include "AuthorContact.h"
#include "DescribedRequests.h"
#include "Uabout.h"

// Drives one TAboutBox at a time with Qt's simulated mouse and window events and compares its
// widgets, its visibility and the recorded shell requests with exact values. init builds the
// window around shell_ before each test function and data row, and cleanup deletes it, so typed
// text and a moved position never reach the next test. shell_ itself lives as long as the test
// object and is shared by all tests. Tests that need a visible window go through ShowAndWait
// first.
class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { about_ = new TAboutBox(shell_); }
    // Qt Test runs this after a failed check too, so the window is freed however the test ended.
    void cleanup() { delete about_; }

    void ShowsTheUsageTextExactly();
    void LooksAsItShould();
    void IsHiddenUntilShown();
    void AClickInTheTextHidesIt_data();
    void AClickInTheTextHidesIt();
    void ClosingOnlyHidesItKeepingTextAndPlace();
    void LabelsHandTheirAddressesToTheShell();

  private:
    void ShowAndWait();
    TShellRecorder shell_;
    TAboutBox* about_ = nullptr;
};

void AboutBoxTest::ShowAndWait() {
    // A failed check below returns from this helper only: the test counts as failed, but its
    // caller still runs on.
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_));
}

void AboutBoxTest::ShowsTheUsageTextExactly() {
    const QStringList lines = {
        QString::fromUtf8("目的\uFF1A省却手工敲计算器来统计"),
        QString::fromUtf8("用法\uFF1A把将要统计的数据按下列规定存为一个"),
        QString::fromUtf8("文件\uFF1A"),
        QString::fromUtf8("合法\uFF1A12.34 12.789等"),
        QString::fromUtf8("非法\uFF1A12.34e-3\uFF0C12,789等"),
        QString(),
        QString::fromUtf8("如出错\uFF0C将有个询问对话框\uFF0C如果选择确定\uFF0C"),
        QString::fromUtf8("那么将用系统默认的关联程序查看这个文件\u3002"),
        QString(),
        QString::fromUtf8("茴砚生"),
        QStringLiteral("2002-11-21"),
    };
    // split keeps empty parts, so the two blank lines count among the eleven, and a line end after
    // the last line would add a twelfth and fail.
    QCOMPARE(about_->Memo1->toPlainText().split(u'\n'), lines);
}

void AboutBoxTest::LooksAsItShould() {
    QCOMPARE(about_->windowTitle(), QStringLiteral("用法说明"));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    QCOMPARE(about_->minimumSize(), QSize(327, 215));
    QCOMPARE(about_->maximumSize(), QSize(327, 215));
    const Qt::WindowFlags flags = about_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(about_->windowType(), Qt::Dialog);

    // The text takes the upper 193 of 215 pixels; the labels start at 200 and, 13 high, end at
    // 213, just inside the window.
    QCOMPARE(about_->Memo1->geometry(), QRect(0, 0, 327, 193));
    QVERIFY(!about_->Memo1->isReadOnly());
    QCOMPARE(about_->Memo1->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(about_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(about_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QCOMPARE(about_->Label1->text(), QString::fromUtf8(kAuthorEmail));
    QCOMPARE(about_->Label2->text(), QString::fromUtf8(kAuthorWeb));
    QCOMPARE(about_->Label1->pos(), QPoint(27, 200));
    QCOMPARE(about_->Label2->pos(), QPoint(165, 200));
    QCOMPARE(about_->Label1->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    QCOMPARE(about_->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    for (QLabel* label : {about_->Label1, about_->Label2}) {
        QCOMPARE(label->height(), 13);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void AboutBoxTest::IsHiddenUntilShown() {
    QVERIFY(!about_->isVisible());
    ShowAndWait();
    // focusWidget names the child that holds the focus within this window, so the check does not
    // depend on the window being the active one.
    QCOMPARE(about_->focusWidget(), about_->Memo1);
}

void AboutBoxTest::AClickInTheTextHidesIt_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("hides");
    QTest::newRow("on the text") << QPoint(40, 10) << QPoint(40, 10) << true;
    QTest::newRow("below the last line") << QPoint(300, 185) << QPoint(300, 185) << true;
    // y = 250 lies below the 193 pixels of Memo1 and below the window's 215, so this release
    // completes no click.
    QTest::newRow("pressed inside, released outside") << QPoint(40, 10) << QPoint(40, 250) << false;
}

void AboutBoxTest::AClickInTheTextHidesIt() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, hides);
    ShowAndWait();
    QWidget* viewport = about_->Memo1->viewport();
    // The rows give points in Memo1's coordinates, while the viewport starts inside its frame.
    // With a frame of 1 pixel the offset is (-1, -1), and (40, 10) is sent as (39, 9).
    const QPoint offset = viewport->mapFrom(about_->Memo1, QPoint(0, 0));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, press + offset);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, release + offset);
    QCOMPARE(about_->isVisible(), !hides);
}

void AboutBoxTest::ClosingOnlyHidesItKeepingTextAndPlace() {
    ShowAndWait();
    about_->Memo1->append(QStringLiteral("typed by the user"));
    const QString text = about_->Memo1->toPlainText();
    about_->move(about_->pos() + QPoint(37, 23));
    const QPoint moved = about_->pos();

    QVERIFY(about_->close());
    QVERIFY(!about_->isVisible());
    // With this attribute set, closing would delete the window and leave about_ dangling for the
    // second show and for cleanup.
    QVERIFY(!about_->testAttribute(Qt::WA_DeleteOnClose));

    ShowAndWait();
    QCOMPARE(about_->Memo1->toPlainText(), text);
    QCOMPARE(about_->pos(), moved);
}

void AboutBoxTest::LabelsHandTheirAddressesToTheShell() {
    const TShellRecorder& shell = shell_;
    ShowAndWait();
    QTest::mouseClick(about_->Label1, Qt::LeftButton);
    QTest::mouseClick(about_->Label2, Qt::LeftButton);
    // A press on a label released outside it is no click.
    QTest::mousePress(about_->Label2, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The label is 13 pixels high, so y = 40 is outside it.
    QTest::mouseRelease(about_->Label2, Qt::LeftButton, Qt::NoModifier, QPoint(2, 40));

    // Only the mail address gets a scheme put before it; the web address is handed on as it
    // stands.
    const QStringList expected = {
        QStringLiteral("TAboutBox: address mailto:") + QString::fromUtf8(kAuthorEmail),
        QStringLiteral("TAboutBox: address ") + QString::fromUtf8(kAuthorWeb),
    };
    QCOMPARE(Described(shell.Requests()), expected);
    QCOMPARE(shell.Requests().first().Owner, about_);
    // Unlike a click in the text, a click on a label leaves the window open.
    QVERIFY(about_->isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
