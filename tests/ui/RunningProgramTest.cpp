// The program as start-up wires it, driven from inside its own event loop:
// whose window the error box belongs to, and how the program ends when its main
// window is closed in the middle of a run.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include "BitBtn.h"
#include "Form1.h"
#include "RunProgress.h"
#include "StartUp.h"
#include "Uabout.h"
#include "support/PausingFifo.h"

namespace {

char programName[] = "shulan";
char* commandLine[] = {programName, nullptr};

// A handler that fails, and notes which window was active when it did.
class TFailingHandler final : public QObject {
  public:
    QString ActiveWindow = QStringLiteral("?");

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        QWidget* active = QApplication::activeWindow();
        ActiveWindow = active == nullptr ? QString() : active->metaObject()->className();
        throw std::runtime_error("Disk on fire");
    }
};

// Should a test go wrong, the program still ends, with status 0 but late.
void EndWithinTenSeconds() {
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace

class RunningProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void TheErrorBoxBelongsToAWindowOfOurs_data();
    void TheErrorBoxBelongsToAWindowOfOurs();
    void ClosingTheMainWindowDuringARunEndsTheProgram_data();
    void ClosingTheMainWindowDuringARunEndsTheProgram();
};

void RunningProgramTest::TheErrorBoxBelongsToAWindowOfOurs_data() {
    QTest::addColumn<QString>("active");  // the window active when the error escapes
    QTest::addColumn<QString>("owner");   // the error box's owner
    // The box would otherwise open unowned, below the always-on-top Form1.
    QTest::newRow("no window of ours") << QString() << "TForm1";
    QTest::newRow("the main window") << "TForm1"
                                     << "TForm1";
    QTest::newRow("the instructions window") << "TAboutBox"
                                             << "TAboutBox";
}

void RunningProgramTest::TheErrorBoxBelongsToAWindowOfOurs() {
    QFETCH(QString, active);
    QFETCH(QString, owner);
    TFailingHandler handler;
    QString boxOwner = QStringLiteral("no box");
    const int status = RunProgram(1, commandLine, [&] {
        EndWithinTenSeconds();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->BitBtn4->click();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        QTest::qWait(50);  // lets the window system's own activations settle
        QWidget* const windows[] = {nullptr, Form1, AboutBox};
        for (QWidget* window : windows) {
            const QString name = window == nullptr ? QString() : window->metaObject()->className();
            if (name == active) QApplication::setActiveWindow(window);
        }
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        auto* look = new QTimer(Form1);
        QObject::connect(look, &QTimer::timeout, [&boxOwner, look] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            look->stop();
            QWidget* parent = box->parentWidget();
            boxOwner = parent == nullptr ? QString() : parent->metaObject()->className();
            box->button(QMessageBox::Ok)->click();
            Form1->close();
        });
        look->start(10);
    });
    QCOMPARE(status, 0);
    QCOMPARE(handler.ActiveWindow, active);
    QCOMPARE(boxOwner, owner);
}

void RunningProgramTest::ClosingTheMainWindowDuringARunEndsTheProgram_data() {
    QTest::addColumn<bool>("withProgress");
    QTest::newRow("before the progress window") << false;
    QTest::newRow("with the progress window") << true;
}

void RunningProgramTest::ClosingTheMainWindowDuringARunEndsTheProgram() {
    QFETCH(bool, withProgress);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PausingFifo fifo(dir.path().toStdString(), "1 2 3 ");
    QElapsedTimer sinceClose;
    bool progressShown = false;
    const int status = RunProgram(1, commandLine, [&] {
        EndWithinTenSeconds();
        Form1->Edit1->setText(QString::fromStdString(fifo.Path()));
        QTimer::singleShot(0, Form1, [] { Form1->BitBtn2->click(); });
        // Through the window system, as the window manager's close button does:
        // after 0.2 s, or as soon as the progress window shows.
        auto* look = new QTimer(Form1);
        QElapsedTimer sinceShown;
        sinceShown.start();
        QObject::connect(look, &QTimer::timeout, [&, look, sinceShown] {
            auto* progress = Form1->findChild<TRunProgress*>();
            progressShown = progress != nullptr && progress->isVisible();
            if (withProgress ? !progressShown : sinceShown.elapsed() < 200) return;
            look->stop();
            sinceClose.start();
            Form1->windowHandle()->close();
        });
        look->start(10);
    });
    const qint64 endedAfter = sinceClose.isValid() ? sinceClose.elapsed() : -1;
    QCOMPARE(status, 0);
    QCOMPARE(progressShown, withProgress);
    QVERIFY2(endedAfter >= 0 && endedAfter < 2000, qPrintable(QString::number(endedAfter)));
    QCOMPARE(fifo.OpenEnds(), 2);  // ours only: the run closed its end
}

// No application object of its own: each test runs the program, which makes one.
QTEST_APPLESS_MAIN(RunningProgramTest)
#include "RunningProgramTest.moc"
