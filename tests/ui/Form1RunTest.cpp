// Execute on a file that takes long to read: the run goes on beside the event
// loop, so the windows repaint but take no input; a progress window comes after
// half a second; cancelling it, or closing the main window, stops the run.
// The slow file is a FIFO whose writer pauses until the test lets it go on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "BitBtn.h"
#include "Form1.h"
#include "ModalAnswerer.h"
#include "RunProgress.h"
#include "TestFiles.h"
#include "Uabout.h"
#include "WiredWindows.h"
#include "support/PausingFifo.h"

namespace {

// Calls `look` every 10 ms on the event loop until it returns true.
class TPoll final : public QObject {
  public:
    explicit TPoll(std::function<bool()> look) : look_(std::move(look)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (look_()) timer_.stop();
        });
        timer_.start(10);
    }

  private:
    std::function<bool()> look_;
    QTimer timer_;
};

// Counts the events of one kind that reach a window or any of its controls,
// and the windows other than `window` that are shown.
class TEventCount final : public QObject {
  public:
    TEventCount(QWidget* window, QEvent::Type type) : window_(window), type_(type) {
        qApp->installEventFilter(this);
    }
    int Count = 0;
    int OtherWindowsShown = 0;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr) return false;
        if (event->type() == type_ && widget->window() == window_) ++Count;
        if (event->type() == QEvent::Show && widget->isWindow() && widget != window_)
            ++OtherWindowsShown;
        return false;
    }

  private:
    QWidget* window_;
    QEvent::Type type_;
};

QMimeData* File(const QString& path) {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

}  // namespace

class Form1RunTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void APausedRunShowsABusyProgressWindowThatCancels_data();
    void APausedRunShowsABusyProgressWindowThatCancels();
    void ARunShorterThanHalfASecondShowsNothing_data();
    void ARunShorterThanHalfASecondShowsNothing();
    void ALongRunEndsAsAQuickOneWould_data();
    void ALongRunEndsAsAQuickOneWould();
    void TheShareReadMovesDuringARun();
    void TheWindowsRepaintButTakeNoInput();
    void ClosingTheMainWindowStopsTheRun_data();
    void ClosingTheMainWindowStopsTheRun();
    void AFifoWaitsForItsWriter_data();
    void AFifoWaitsForItsWriter();
    void AFailedReadShowsTheErrorBoxAndNoResults();

  private:
    QStringList Results() const;
    void FillResults();
    TRunProgress* Progress() const;

    QTemporaryDir dir_;
    QString good_;
    std::unique_ptr<TWiredWindows> windows_;
    TForm1* form_ = nullptr;
};

void Form1RunTest::initTestCase() {
    QVERIFY(dir_.isValid());
    good_ = WriteTestFile(dir_, QStringLiteral("good.txt"), "3 -1\n2\n");
}

void Form1RunTest::init() {
    windows_ = std::make_unique<TWiredWindows>();
    form_ = windows_->Form;
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void Form1RunTest::cleanup() {
    windows_.reset();
}

QStringList Form1RunTest::Results() const {
    return {form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text(), form_->Edit5->text(),
            form_->Edit6->text()};
}

void Form1RunTest::FillResults() {
    form_->Edit1->setText(good_);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QCOMPARE(Results(), QStringList({"4", "1.33333333333333", "3", "3", "-1"}));
}

TRunProgress* Form1RunTest::Progress() const {
    auto* progress = form_->findChild<TRunProgress*>();
    return progress != nullptr && progress->isVisible() ? progress : nullptr;
}

void Form1RunTest::APausedRunShowsABusyProgressWindowThatCancels_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("取消 clicked") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Return") << 2;
    QTest::newRow("keypad Enter") << 3;
    QTest::newRow("window closed") << 4;
}

void Form1RunTest::APausedRunShowsABusyProgressWindowThatCancels() {
    QFETCH(int, how);
    FillResults();
    PausingFifo fifo(dir_.path().toStdString(), "1 2 3 ");
    form_->Edit1->setText(QString::fromStdString(fifo.Path()));
    TModalAnswerer answerer(TModalAnswerer::PressOk());

    QElapsedTimer sinceClick;
    QElapsedTimer sinceCancel;
    qint64 shownAt = -1;
    bool shownEarly = false;
    QString title, button, accessibleName;
    bool busy = false;
    bool modalOverForm1 = false;
    QObject scope;  // ends the timers below with the test
    QTimer::singleShot(300, Qt::PreciseTimer, &scope, [&] { shownEarly = Progress() != nullptr; });
    TPoll poll([&] {
        TRunProgress* progress = Progress();
        if (progress == nullptr) return false;
        shownAt = sinceClick.elapsed();
        title = progress->windowTitle();
        button = progress->CancelButton->text();
        busy = progress->Bar->minimum() == 0 && progress->Bar->maximum() == 0;
        accessibleName =
            QAccessible::queryAccessibleInterface(progress->Bar)->text(QAccessible::Name);
        QWindow* window = progress->windowHandle();
        // Modal, owned by the main window; to the window manager it stands
        // for the program's group, so that minimising it takes nothing along.
        modalOverForm1 = window->modality() == Qt::ApplicationModal &&
                         progress->parentWidget() == form_ && window->transientParent() == nullptr;
        // A click on 计算器 through the main window's handle, as the window
        // system delivers it: blocked, so nothing is started.
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          form_->BitBtn3->geometry().center());
        // Keys and clicks through the progress window's handle, as the window
        // system delivers them.
        sinceCancel.start();
        const QPoint onCancel =
            progress->CancelButton->mapTo(progress, progress->CancelButton->rect().center());
        if (how == 0) QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onCancel);
        if (how == 1) QTest::keyClick(window, Qt::Key_Escape);
        if (how == 2) QTest::keyClick(window, Qt::Key_Return);
        if (how == 3) QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        if (how == 4) window->close();
        return true;
    });
    // Should the run not stop, the writer's end finishes it and the test fails.
    QTimer::singleShot(5000, &scope, [&] { fifo.Finish(); });

    sinceClick.start();
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    const qint64 stoppedAfter = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;

    QVERIFY(!shownEarly);
    QVERIFY2(shownAt >= 500, qPrintable(QString::number(shownAt)));
    QCOMPARE(title, QString::fromUtf8("正在统计"));
    QCOMPARE(button, QString::fromUtf8("取消"));
    QVERIFY(busy);
    QVERIFY(modalOverForm1);
    QVERIFY(!accessibleName.isEmpty());
    // Promptly: the run checks for a stop at least every 50 ms while it waits.
    QVERIFY2(stoppedAfter >= 0 && stoppedAfter < 1000, qPrintable(QString::number(stoppedAfter)));
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    QVERIFY(!answerer.Answered());
    QVERIFY(windows_->Shell.Requests().isEmpty());
    QCOMPARE(fifo.OpenEnds(), 2);  // ours only: the run closed its end
    QVERIFY(form_->findChild<TRunProgress*>() == nullptr);
}

void Form1RunTest::ARunShorterThanHalfASecondShowsNothing_data() {
    QTest::addColumn<bool>("slow");
    QTest::newRow("small file") << false;
    QTest::newRow("FIFO done after 0.1 s") << true;
}

void Form1RunTest::ARunShorterThanHalfASecondShowsNothing() {
    QFETCH(bool, slow);
    PausingFifo fifo(dir_.path().toStdString(), "3 -1\n");
    form_->Edit1->setText(slow ? QString::fromStdString(fifo.Path()) : good_);
    QObject scope;
    QTimer::singleShot(100, &scope, [&] {
        fifo.Send("2\n");
        fifo.Finish();
    });
    TEventCount shown(form_, QEvent::Show);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QCOMPARE(Results(), QStringList({"4", "1.33333333333333", "3", "3", "-1"}));
    QCOMPARE(shown.OtherWindowsShown, 0);
}

void Form1RunTest::ALongRunEndsAsAQuickOneWould_data() {
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("question");
    QTest::newRow("results") << QByteArray("4\n") << QStringList{"10", "2.5", "4", "4", "1"}
                             << QString();
    QTest::newRow("bad datum") << QByteArray("4 x 6") << QStringList{"", "", "", "", ""}
                               << QString::fromUtf8("第5个数据有问题!\n是否查看这个文件?");
}

void Form1RunTest::ALongRunEndsAsAQuickOneWould() {
    QFETCH(QByteArray, rest);
    QFETCH(QStringList, results);
    QFETCH(QString, question);
    PausingFifo fifo(dir_.path().toStdString(), "1 2 3 ");
    form_->Edit1->setText(QString::fromStdString(fifo.Path()));
    bool progressShown = false;
    QObject scope;
    TPoll poll([&] {
        if (Progress() == nullptr) return false;
        progressShown = true;
        fifo.Send(rest.toStdString());
        fifo.Finish();
        return true;
    });
    TModalAnswerer answerer(TModalAnswerer::PressCancel());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

    QVERIFY(progressShown);
    QCOMPARE(Results(), results);
    QCOMPARE(answerer.Answered(), !question.isEmpty());
    QCOMPARE(answerer.Text, question);
    QVERIFY(form_->findChild<TRunProgress*>() == nullptr);
    // The main window takes the focus back from the progress window.
    if (question.isEmpty()) QTRY_VERIFY(form_->isActiveWindow());
}

// The share read, looked at while one regular file is read, moves. The file is
// made long enough for the progress window to stay shown for 0.15 s, past its
// first update 0.1 s after it shows, on this machine: doubled from 32 MiB until
// a run lasts that long, up to 1 GiB.
void Form1RunTest::TheShareReadMovesDuringARun() {
    const QString path = dir_.filePath(QStringLiteral("long.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const int lines = 1 << 16;
    const QByteArray block = QByteArray("123.456 -789.5 3.14159\n").repeated(lines);
    form_->Edit1->setText(path);
    for (qint64 size = qint64(32) << 20; size <= qint64(1) << 30; size *= 2) {
        while (file.size() < size) QCOMPARE(file.write(block), block.size());
        QVERIFY(file.flush());
        QList<int> shares;  // the bar's value each time it was seen to change
        QElapsedTimer shown;
        qint64 shownFor = 0;
        TPoll poll([&] {
            TRunProgress* progress = Progress();
            if (progress == nullptr) return false;
            if (!shown.isValid()) shown.start();
            shownFor = shown.elapsed();
            const int share = progress->Bar->value();
            if (shares.isEmpty() || shares.last() != share) shares << share;
            return false;
        });
        QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
        QCOMPARE(form_->Edit4->text(), QString::number(file.size() / block.size() * 3 * lines));
        if (shownFor >= 150) {
            QVERIFY2(shares.size() >= 2 && shares.last() > shares.first(),
                     qPrintable(QStringLiteral("shown %1 ms, the share stayed at %2%")
                                    .arg(shownFor)
                                    .arg(shares.value(0))));
            return;
        }
    }
    QSKIP("a run of 1 GiB is over before its progress window has shown for 0.15 s");
}

void Form1RunTest::TheWindowsRepaintButTakeNoInput() {
    PausingFifo fifo(dir_.path().toStdString(), "1 2 3 ");
    const QString path = QString::fromStdString(fifo.Path());
    form_->Edit1->setText(path);
    TEventCount paints(form_, QEvent::Paint);
    int ticks = 0;
    bool dropTaken = true;
    QObject scope;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);

    // Clicks, keys and drops on the windows, before and while the progress
    // window shows; then the writer goes on and the run ends.
    auto tryInput = [&] {
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);  // calculator
        QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);  // instructions
        QTest::keyClicks(form_->Edit1, QStringLiteral("typed"));
        const std::unique_ptr<QMimeData> data(File(good_));
        QDropEvent drop(QPointF(60, 40), Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(form_, &drop);
        dropTaken = dropTaken && drop.isAccepted();
        form_->Edit2->update();
    };
    QTimer::singleShot(200, &scope, tryInput);
    TPoll poll([&] {
        if (Progress() == nullptr) return false;
        tryInput();
        QTimer::singleShot(200, &scope, [&] {
            fifo.Send("4");
            fifo.Finish();
        });
        return true;
    });
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY(paints.Count > 0);
    QVERIFY(!dropTaken);
    QCOMPARE(form_->Edit1->text(), path);
    QVERIFY(windows_->Shell.Requests().isEmpty());
    QVERIFY(!windows_->About->isVisible());
    QCOMPARE(Results(), QStringList({"10", "2.5", "4", "4", "1"}));
}

void Form1RunTest::ClosingTheMainWindowStopsTheRun_data() {
    QTest::addColumn<bool>("withProgress");
    QTest::newRow("before the progress window") << false;
    QTest::newRow("with the progress window") << true;
}

void Form1RunTest::ClosingTheMainWindowStopsTheRun() {
    QFETCH(bool, withProgress);
    PausingFifo fifo(dir_.path().toStdString(), "1 2 3 ");
    form_->Edit1->setText(QString::fromStdString(fifo.Path()));
    TModalAnswerer answerer(TModalAnswerer::PressOk());
    QElapsedTimer sinceClose;
    QObject scope;
    // Through the window system, as the window manager's close button does:
    // after 0.2 s, or as soon as the progress window shows.
    auto closeWindow = [&] {
        sinceClose.start();
        form_->windowHandle()->close();
    };
    if (!withProgress) QTimer::singleShot(200, &scope, closeWindow);
    TPoll poll([&] {
        if (!withProgress || Progress() == nullptr) return false;
        closeWindow();
        return true;
    });
    QTimer::singleShot(5000, &scope, [&] { fifo.Finish(); });
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    const qint64 stoppedAfter = sinceClose.isValid() ? sinceClose.elapsed() : -1;

    QVERIFY(!form_->isVisible());
    QVERIFY2(stoppedAfter >= 0 && stoppedAfter < 1000, qPrintable(QString::number(stoppedAfter)));
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    QVERIFY(!answerer.Answered());
    QCOMPARE(fifo.OpenEnds(), 2);
    QVERIFY(form_->findChild<TRunProgress*>() == nullptr);
}

void Form1RunTest::AFifoWaitsForItsWriter_data() {
    QTest::addColumn<bool>("writerComes");
    QTest::newRow("the writer comes while the progress window shows") << true;
    QTest::newRow("取消 while no writer has come") << false;
}

// A FIFO that no writer has opened yet: the run waits for one, with the busy
// progress window, until the writer comes or the user cancels.
void Form1RunTest::AFifoWaitsForItsWriter() {
    QFETCH(bool, writerComes);
    FillResults();
    const std::string fifo = (dir_.path() + QStringLiteral("/late-writer")).toStdString();
    QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
    const auto removeFifo = qScopeGuard([&] { ::unlink(fifo.c_str()); });
    form_->Edit1->setText(QString::fromStdString(fifo));

    bool busy = false;
    QElapsedTimer sinceCancel;
    TPoll poll([&] {
        TRunProgress* progress = Progress();
        if (progress == nullptr) return false;
        busy = progress->Bar->minimum() == 0 && progress->Bar->maximum() == 0;
        if (writerComes) {
            // The run holds its end open, so the writer's opens at once.
            const int writeEnd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writeEnd >= 0 && ::write(writeEnd, "3 -1 2\n", 7) == 7) ::close(writeEnd);
        } else {
            sinceCancel.start();
            QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
        }
        return true;
    });
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

    QVERIFY(busy);
    if (writerComes) {
        QCOMPARE(Results(), QStringList({"4", "1.33333333333333", "3", "3", "-1"}));
    } else {
        QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
        QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    }
}

// A file whose reading the system fails: no figures of the part read, but the
// error box naming the file and the system's reason.
void Form1RunTest::AFailedReadShowsTheErrorBoxAndNoResults() {
    FillResults();
    const QString path = QStringLiteral("/proc/self/mem");  // its first read fails
    form_->Edit1->setText(path);
    TModalAnswerer answerer(TModalAnswerer::PressOk());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

    QVERIFY(answerer.Answered());
    QCOMPARE(answerer.Title, QString::fromUtf8("数览－－茴砚生设计"));
    QCOMPARE(answerer.IconKind, int(QMessageBox::Critical));
    QVERIFY2(answerer.Text.contains(path), qPrintable(answerer.Text));
    const QString reason = QString::fromLocal8Bit(std::strerror(EIO));
    QVERIFY2(answerer.Text.contains(reason), qPrintable(answerer.Text));
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    QVERIFY(windows_->Shell.Requests().isEmpty());
}

QTEST_MAIN(Form1RunTest)
#include "Form1RunTest.moc"
