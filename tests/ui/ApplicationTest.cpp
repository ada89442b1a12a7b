// Errors that escape an event handler: shown in the error box under the
// application's title, after which the program goes on.
#include <QMessageBox>
#include <QtTest>
#include <stdexcept>

#include "Application.h"
#include "ApplicationTitle.h"
#include "MessageBoxes.h"
#include "ModalAnswerer.h"

namespace {

// A handler that fails the way a command's code might.
class TFailingHandler final : public QObject {
  public:
    enum TFailure { fkStdException, fkOther };
    explicit TFailingHandler(TFailure failure) : failure_(failure) {}
    int Handled = 0;

  protected:
    bool event(QEvent* event) override {
        // Everything but the test's own event takes the normal way, so Qt's housekeeping events
        // never throw.
        if (event->type() != QEvent::User) return QObject::event(event);
        // Counted before the throw, since nothing after it runs.
        ++Handled;
        if (failure_ == fkStdException) throw std::runtime_error("Disk on fire");
        // An int has no what(), so no handler for std::exception catches it.
        throw 42;
    }

  private:
    TFailure failure_;
};

}  // namespace

// Checks the wording of the error box on its own, then the whole way from a throwing event handler
// through the box and back to the event loop.
class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void ErrorBoxTextEndsInAFullStop_data();
    void ErrorBoxTextEndsInAFullStop();
    void EscapingErrorsAreShownAndTheProgramGoesOn_data();
    void EscapingErrorsAreShownAndTheProgramGoesOn();
};

void ApplicationTest::ErrorBoxTextEndsInAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("File not found") << QStringLiteral("File not found.");
    QTest::newRow("ends in a digit") << QStringLiteral("Count 3") << QStringLiteral("Count 3.");
    QTest::newRow("ends in a full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("ends in an exclamation mark")
        << QStringLiteral("Stop!") << QStringLiteral("Stop!");
    // The rows fix the rule by character code: a full stop is added only after a character above
    // '.' (0x2E). '-' is 0x2D and stays bare, '/' is 0x2F and gets one, as do digits and Chinese.
    QTest::newRow("ends in a minus, below the full stop")
        << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("ends in a slash, above the full stop")
        << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("ends in Chinese") << QString::fromUtf8("错误") << QString::fromUtf8("错误.");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

void ApplicationTest::ErrorBoxTextEndsInAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
}

void ApplicationTest::EscapingErrorsAreShownAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard exception")
        << int(TFailingHandler::fkStdException) << QStringLiteral("Disk on fire.");
    QTest::newRow("anything else") << int(TFailingHandler::fkOther) << QString();
}

void ApplicationTest::EscapingErrorsAreShownAndTheProgramGoesOn() {
    QFETCH(int, failure);
    QFETCH(QString, text);
    TFailingHandler handler(static_cast<TFailingHandler::TFailure>(failure));
    {
        // Made before the event is posted, because the box holds up the loop until something
        // answers it.
        TModalAnswerer answerer(TModalAnswerer::PressOk());
        // Posted, not sent: the exception then leaves the handler inside the event loop and not in
        // this function. The queue owns and deletes the event.
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QTRY_VERIFY(answerer.Answered());
        QCOMPARE(answerer.Title, ApplicationTitle());
        QCOMPARE(answerer.Text, text);
        QCOMPARE(answerer.IconKind, int(QMessageBox::Critical));
        QVERIFY(answerer.ApplicationModal);
    }
    // The loop goes on with the next event.
    TModalAnswerer answerer(TModalAnswerer::PressOk());
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    // 2 means that the handler was reached again after its first throw.
    QTRY_COMPARE(handler.Handled, 2);
    QTRY_VERIFY(answerer.Answered());
}

// Written out because QTEST_MAIN would create Qt's own application class and not TApplication.
// qExec gets no arguments, so Qt Test's command-line options have no effect here.
int main(int, char* argv[]) {
    TApplication application(argv[0]);
    ApplicationTest test;
    return QTest::qExec(&test);
}

#include "ApplicationTest.moc"
