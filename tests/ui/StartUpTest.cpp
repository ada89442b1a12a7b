// Start-up as the program runs it: RunProgram builds the application and both
// windows from this program's own command line, and the checks below look at
// the running program before closing its main window. ctest starts this test
// twice: with arguments that Qt would act on ("-platform", a file name), which
// must reach neither Qt nor the window, and with a data file's path alone, as a
// file manager's "Open with" gives it, which must fill the file box and nothing
// more. EXPECTED_FILE_BOX holds the path that the file box must show.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "BitBtn.h"
#include "Form1.h"
#include "StartUp.h"
#include "TestFiles.h"
#include "Uabout.h"

class StartUpTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void BothWindowsExistAndOnlyForm1IsShown();
    void QtSeesOnlyTheProgramName();
    void TheFileBoxHoldsTheCommandLinesFileAndNoRunStarts();
    void TheSeparatorIsReadBeforeTheFirstRun();
    void ASettingsChangeRereadsTheSeparator();

  private:
    QStringList Execute(const QString& path);
    QTemporaryDir dir_;
    QString halves_;
};

void StartUpTest::initTestCase() {
    QVERIFY(Form1 != nullptr);
    QVERIFY(dir_.isValid());
    halves_ = WriteTestFile(dir_, QStringLiteral("halves.txt"), "12.5 0.5");
}

QStringList StartUpTest::Execute(const QString& path) {
    Form1->Edit1->setText(path);
    Form1->BitBtn2->click();
    return {Form1->Edit2->text(), Form1->Edit3->text(), Form1->Edit4->text(), Form1->Edit5->text(),
            Form1->Edit6->text()};
}

void StartUpTest::BothWindowsExistAndOnlyForm1IsShown() {
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCOMPARE(QApplication::topLevelWidgets().contains(Form1), true);
    QVERIFY(AboutBox != nullptr);
    QVERIFY(!AboutBox->isVisible());
    // The instructions window belongs to the main window, and 说明 shows it.
    QCOMPARE(AboutBox->parentWidget(), Form1);
    Form1->BitBtn4->click();
    QVERIFY(AboutBox->isVisible());
    Form1->BitBtn4->click();
    QVERIFY(!AboutBox->isVisible());
}

void StartUpTest::QtSeesOnlyTheProgramName() {
    QCOMPARE(QCoreApplication::arguments().size(), 1);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

void StartUpTest::TheFileBoxHoldsTheCommandLinesFileAndNoRunStarts() {
    QTest::qWait(100);  // time enough for a run that should not have started
    QCOMPARE(Form1->Edit1->text(), qEnvironmentVariable("EXPECTED_FILE_BOX"));
    QCOMPARE(Form1->Edit1->cursorPosition(), 0);  // the path's beginning shows
    for (QLineEdit* box : {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6})
        QCOMPARE(box->text(), QString());
}

// The environment names German number formats when start-up runs (see main).
void StartUpTest::TheSeparatorIsReadBeforeTheFirstRun() {
    QCOMPARE(Execute(halves_), QStringList({"13", "6,5", "2", "12,5", "0,5"}));
}

void StartUpTest::ASettingsChangeRereadsTheSeparator() {
    qputenv("LC_ALL", "C");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QCOMPARE(Execute(halves_), QStringList({"13", "6.5", "2", "12.5", "0.5"}));
}

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "give some arguments: a data file's path, or some to be ignored\n");
        return 2;
    }
    // A decimal comma from the environment; de_DE.UTF-8 comes with locales-all.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int failures = -1;
    const int status = RunProgram(argc, argv, [&failures] {
        QTimer::singleShot(0, [&failures] {
            StartUpTest checks;
            failures = QTest::qExec(&checks, QStringList{QStringLiteral("StartUpTest")});
            Form1->close();
        });
    });
    if (failures != 0) return 1;
    // Closing the main window ends the program with status 0.
    if (status != 0) {
        std::fprintf(stderr, "RunProgram returned %d, not 0\n", status);
        return 1;
    }
    return 0;
}

#include "StartUpTest.moc"
