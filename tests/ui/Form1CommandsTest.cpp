// The main window's five commands, with the real open-file dialog and question
// box answered as a user would, and the shell requests recorded.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "BitBtn.h"
#include "DescribedRequests.h"
#include "Form1.h"
#include "ModalAnswerer.h"
#include "OpenDialog.h"
#include "SettingsChangeNotice.h"
#include "TestFiles.h"
#include "Uabout.h"
#include "WiredWindows.h"
#include "support/SocketFile.h"

// Clicks the main window's buttons and checks the path box, the five result boxes, the modal
// window that came up and the recorded shell requests. initTestCase prepares one temporary folder
// for the whole run and makes it the current directory; init and cleanup build and destroy the
// windows around each test and data row, so the dialog's remembered name and the requests start
// afresh. A TModalAnswerer has to exist before the click that opens a modal window, because the
// click returns only once that window is closed.
class Form1CommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ExecuteShowsTheResults_data();
    void ExecuteShowsTheResults();
    void ExecuteAsksAboutTheFirstBadDatum_data();
    void ExecuteAsksAboutTheFirstBadDatum();
    void ExecuteAsksAboutAFileThatCannotBeOpened();
    void ExecuteOffersTheDialogWithoutAnExistingFile_data();
    void ExecuteOffersTheDialogWithoutAnExistingFile();
    void ExecuteRunsTheFileChosenInTheDialog();
    void ExecuteTakesThePathUnchanged();
    void ExecuteUsesTheSeparatorInEffect();
    void BrowseEmptiesTheResultsEitherWay();
    void TheDialogOffersTheLastChosenName();
    void CalculatorChangesNoText();
    void InstructionsShowsAndHides();
    void CloseClosesTheWindow();

  private:
    QStringList Results() const;
    void FillResults();

    QTemporaryDir dir_;
    QString good_;
    // Owns the windows and the recorder. The three pointers below only borrow from it and are
    // valid between init and cleanup.
    std::unique_ptr<TWiredWindows> windows_;
    TForm1* form_ = nullptr;
    TAboutBox* about_ = nullptr;
    TShellRecorder* shell_ = nullptr;
};

void Form1CommandsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Three data with total 4, mean 4/3, maximum 3 and minimum -1; FillResults and other tests
    // expect exactly these.
    good_ = WriteTestFile(dir_, QStringLiteral("good.txt"), "3 -1\n2\n");
    // Tests that type a bare file name rely on this to find it.
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void Form1CommandsTest::init() {
    windows_ = std::make_unique<TWiredWindows>();
    form_ = windows_->Form;
    about_ = windows_->About;
    shell_ = &windows_->Shell;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void Form1CommandsTest::cleanup() {
    windows_.reset();
}

// From Edit2 to Edit6: total, mean, count, maximum, minimum.
QStringList Form1CommandsTest::Results() const {
    return {form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text(), form_->Edit5->text(),
            form_->Edit6->text()};
}

// Puts known texts into all five boxes, so that a later check for empty boxes proves that the
// command under test cleared them.
void Form1CommandsTest::FillResults() {
    form_->Edit1->setText(good_);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QCOMPARE(Results(), QStringList({"4", "1.33333333333333", "3", "3", "-1"}));
}

void Form1CommandsTest::ExecuteShowsTheResults_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("results");  // total, mean, count, maximum, minimum

    // 4/3 is shown with 15 significant digits: the 1 and fourteen 3s.
    QTest::newRow("three data, mean in 80 bits")
        << QByteArray("3 -1\n2\n") << QStringList{"4", "1.33333333333333", "3", "3", "-1"};
    QTest::newRow("one datum") << QByteArray("7") << QStringList{"7", "7", "1", "7", "7"};
    // 1.5 + 2.5 - 3 + 12.25 = 13.25, and a quarter of that is 3.3125. The CR LF separates data
    // like any other blank.
    QTest::newRow("fractions") << QByteArray("1.5 2.5 -3\r\n12.25")
                               << QStringList{"13.25", "3.3125", "4", "12.25", "-3"};
    // The exponent is shown with a capital E and no plus sign, whatever the file wrote.
    QTest::newRow("scientific texts")
        << QByteArray("1e300 5e299") << QStringList{"1.5E300", "7.5E299", "2", "1E300", "5E299"};
    // No data: no mean, and no maximum or minimum either.
    QTest::newRow("no data") << QByteArray(" \n\t ") << QStringList{"0", "", "0", "", ""};
}

void Form1CommandsTest::ExecuteShowsTheResults() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, results);
    form_->Edit1->setText(WriteTestFile(dir_, QStringLiteral("data.txt"), data));
    const TShellRecorder& shell = *shell_;
    // No window is expected. Should one open, this cancels it, and the check below fails where the
    // test would otherwise hang.
    TModalAnswerer answerer(TModalAnswerer::CancelDialog());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QVERIFY(!answerer.Answered());
    QCOMPARE(Results(), results);
    QVERIFY(shell.Requests().isEmpty());
    // A long mean is shown from its first digits.
    QCOMPARE(form_->Edit3->cursorPosition(), 0);
}

void Form1CommandsTest::ExecuteAsksAboutTheFirstBadDatum_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answerOk");

    const QString first = QString::fromUtf8("第1个数据有问题!\n是否查看这个文件?");
    const QString twelfth = QString::fromUtf8("第12个数据有问题!\n是否查看这个文件?");
    // Ten data on the first line and 11 on the second make x the twelfth: the count runs on across
    // line ends.
    const QByteArray eleventhThenBad("1 2 3 4 5 6 7 8 9 10\n11 x 13");
    QTest::newRow("first datum, OK") << QByteArray("x 1 2") << first << true;
    QTest::newRow("first datum, Cancel") << QByteArray("x 1 2") << first << false;
    QTest::newRow("twelfth datum, OK") << eleventhThenBad << twelfth << true;
    QTest::newRow("twelfth datum, Cancel") << eleventhThenBad << twelfth << false;
}

void Form1CommandsTest::ExecuteAsksAboutTheFirstBadDatum() {
    QFETCH(QByteArray, data);
    QFETCH(QString, question);
    QFETCH(bool, answerOk);
    FillResults();
    // The blank in the name shows that the path reaches the shell request whole.
    const QString path = WriteTestFile(dir_, QStringLiteral("bad data.txt"), data);
    form_->Edit1->setText(path);

    const TShellRecorder& shell = *shell_;
    TModalAnswerer answerer(answerOk ? TModalAnswerer::PressOk() : TModalAnswerer::PressCancel());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

    QVERIFY(answerer.Answered());
    QCOMPARE(answerer.ClassName, QStringLiteral("QMessageBox"));
    QCOMPARE(answerer.Title, QString::fromUtf8("数据格式错误"));
    QCOMPARE(answerer.Text, question);
    QVERIFY(answerer.OkIsDefault);
    // The button that answers OK says so, in the window's language.
    QCOMPARE(answerer.OkCaption, QString::fromUtf8("确定"));
    QCOMPARE(answerer.CancelCaption, QString::fromUtf8("取消"));
    QVERIFY(!answerer.HasIcon);
    QVERIFY(answerer.ApplicationModal);
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    // Only OK leads to a request, and it names the main window as its owner; after Cancel the list
    // stays empty.
    const QStringList expected = answerOk ? QStringList{"TForm1: document " + path} : QStringList{};
    QCOMPARE(Described(shell.Requests()), expected);
}

void Form1CommandsTest::ExecuteAsksAboutAFileThatCannotBeOpened() {
    // A socket passes the existence test (it is no folder) but cannot be opened
    // for reading, also by root.
    const SocketFile socket(
        QFile::encodeName(dir_.filePath(QStringLiteral("socket"))).toStdString());
    // Encoded to bytes for the socket and decoded again here, so that the box holds the name as Qt
    // spells it.
    form_->Edit1->setText(QFile::decodeName(QByteArray::fromStdString(socket.Path())));
    const TShellRecorder& shell = *shell_;
    TModalAnswerer answerer(TModalAnswerer::PressEscape());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QVERIFY(answerer.Answered());
    // Nothing could be read, yet the question is the one for a bad first datum.
    QCOMPARE(answerer.Text, QString::fromUtf8("第1个数据有问题!\n是否查看这个文件?"));
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    // Escape answers Cancel.
    QVERIFY(shell.Requests().isEmpty());
}

void Form1CommandsTest::ExecuteOffersTheDialogWithoutAnExistingFile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty box") << QString();
    // Data functions run after initTestCase but before init: dir_ can be used here, form_ cannot.
    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("missing.txt"));
    QTest::newRow("folder") << dir_.path();
    // good.txt exists in the current directory, so trimming the blank would find it and no dialog
    // would open.
    QTest::newRow("blank before the name") << QStringLiteral(" good.txt");
}

void Form1CommandsTest::ExecuteOffersTheDialogWithoutAnExistingFile() {
    QFETCH(QString, path);
    FillResults();
    form_->Edit1->setText(path);
    const TShellRecorder& shell = *shell_;
    {
        TModalAnswerer answerer(TModalAnswerer::CancelDialog());
        QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
        QVERIFY(answerer.Answered());
        QCOMPARE(answerer.ClassName, QStringLiteral("QFileDialog"));
        QVERIFY(answerer.ApplicationModal);
    }
    // Cancelled: no message, the box keeps its text and the results are gone.
    QCOMPARE(form_->Edit1->text(), path);
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));

    // A name typed into the dialog for a file that does not exist goes into the
    // box as a full path, and the command ends without a message.
    const QString typed = dir_.filePath(QStringLiteral("not there.txt"));
    {
        TModalAnswerer answerer(TModalAnswerer::ChooseFile(typed));
        // The box still holds the path that names no file, so the same button opens the dialog
        // again.
        QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
        QVERIFY(answerer.Answered());
    }
    QCOMPARE(form_->Edit1->text(), typed);
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
    QVERIFY(shell.Requests().isEmpty());
}

// One click does both: the dialog replaces the missing path and the chosen file is evaluated at
// once, without a second press.
void Form1CommandsTest::ExecuteRunsTheFileChosenInTheDialog() {
    form_->Edit1->setText(dir_.filePath(QStringLiteral("missing.txt")));
    TModalAnswerer answerer(TModalAnswerer::ChooseFile(good_));
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QVERIFY(answerer.Answered());
    QCOMPARE(form_->Edit1->text(), good_);
    QCOMPARE(Results(), QStringList({"4", "1.33333333333333", "3", "3", "-1"}));
}

void Form1CommandsTest::ExecuteTakesThePathUnchanged() {
    // Relative to the current directory, with the name's own blanks and quotes
    // and Chinese characters in the local file-name encoding.
    WriteTestFile(dir_, QString::fromUtf8("\"数据 2\".txt"), "10 20");
    // The quotes are part of the file's name; stripping them would lead to a missing file and open
    // the dialog.
    form_->Edit1->setText(QString::fromUtf8("\"数据 2\".txt"));
    TModalAnswerer answerer(TModalAnswerer::CancelDialog());
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    QVERIFY(!answerer.Answered());
    QCOMPARE(Results(), QStringList({"30", "15", "2", "20", "10"}));
}

void Form1CommandsTest::ExecuteUsesTheSeparatorInEffect() {
    // Passes a change of locale on to the separator that the windows use. The callback reaches
    // through windows_, so the notice has to go before cleanup.
    auto* notice = new TSettingsChangeNotice([this] { windows_->Separator.Reread(); });
    form_->Edit1->setText(WriteTestFile(dir_, QStringLiteral("halves.txt"), "12.5 0.5"));

    // Set for the whole process, which is why the test goes on to set C and leaves that behind for
    // later tests.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QEvent change(QEvent::LocaleChange);
    // sendEvent returns after delivery, so the separator is reread before the click. It does not
    // take the event over, which lets one object on the stack serve twice.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    const QStringList german = Results();

    qputenv("LC_ALL", "C");
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // Texts already shown keep their separator until the next run.
    QCOMPARE(Results(), german);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    const QStringList plain = Results();
    // Deleted ahead of the checks below, since QSKIP and a failed QCOMPARE leave the function at
    // once.
    delete notice;

    // Without the locale the first run shows points as well, and the two lists are equal.
    if (german == plain) QSKIP("the de_DE.UTF-8 locale is not installed");
    // Only the shown texts change: the file's 12.5 and 0.5 are read with a point in both runs,
    // giving 13 and a mean of 6.5.
    QCOMPARE(german, QStringList({"13", "6,5", "2", "12,5", "0,5"}));
    QCOMPARE(plain, QStringList({"13", "6.5", "2", "12.5", "0.5"}));
}

void Form1CommandsTest::BrowseEmptiesTheResultsEitherWay() {
    FillResults();
    form_->Edit1->setText(QStringLiteral("typed by hand"));
    {
        TModalAnswerer answerer(TModalAnswerer::CancelDialog());
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QVERIFY(answerer.Answered());
        QVERIFY(answerer.ApplicationModal);
    }
    QCOMPARE(form_->Edit1->text(), QStringLiteral("typed by hand"));
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));

    FillResults();
    {
        TModalAnswerer answerer(TModalAnswerer::ChooseFile(good_));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QVERIFY(answerer.Answered());
    }
    QCOMPARE(form_->Edit1->text(), good_);
    // Browsing only fills in the path; the chosen file is not evaluated until Execute.
    QCOMPARE(Results(), QStringList({"", "", "", "", ""}));
}

void Form1CommandsTest::TheDialogOffersTheLastChosenName() {
    {
        TModalAnswerer answerer(TModalAnswerer::ChooseFile(good_));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        // The windows are new for each test, so no name has been chosen yet.
        QCOMPARE(answerer.OfferedFile, QString());
    }
    // A path typed into the box is not what the dialog offers next; it keeps to its own last
    // choice.
    form_->Edit1->setText(dir_.filePath(QStringLiteral("typed.txt")));
    {
        TModalAnswerer answerer(TModalAnswerer::CancelDialog());
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(answerer.OfferedFile, good_);
    }
    // A cancelled dialog keeps the name it had; Execute shares the dialog.
    form_->Edit1->clear();
    {
        TModalAnswerer answerer(TModalAnswerer::CancelDialog());
        // With the path box empty, Execute has no file and opens the dialog.
        QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
        QCOMPARE(answerer.OfferedFile, good_);
    }
    QCOMPARE(form_->OpenDialog1->FileName(), good_);
}

void Form1CommandsTest::CalculatorChangesNoText() {
    FillResults();
    const QStringList before = Results();
    const TShellRecorder& shell = *shell_;
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    // The calculator request carries no file, so its line ends after the route.
    QCOMPARE(Described(shell.Requests()), QStringList{"TForm1: calculator"});
    QCOMPARE(shell.Requests().first().Owner, form_);
    QCOMPARE(Results(), before);
    QCOMPARE(form_->Edit1->text(), good_);
}

void Form1CommandsTest::InstructionsShowsAndHides() {
    QVERIFY(!about_->isVisible());
    QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
    QVERIFY(about_->isVisible());
    QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
    QVERIFY(!about_->isVisible());

    // Closed by its own means in between: the next click shows it again.
    QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
    QVERIFY(about_->close());
    // The button goes by whether the window is visible. A toggle that counted its clicks would try
    // to hide it here.
    QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
    QVERIFY(about_->isVisible());
    QVERIFY(form_->isVisible());
}

void Form1CommandsTest::CloseClosesTheWindow() {
    // The main window is the one whose closing ends the program, also while the
    // instructions window is shown: the event loop returns.
    form_->setAttribute(Qt::WA_QuitOnClose, true);
    QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
    QVERIFY(about_->isVisible());
    // Fires once exec is running, because a quit asked for before the loop starts would not end
    // it.
    QTimer::singleShot(0, form_, [this] { QTest::mouseClick(form_->BitBtn5, Qt::LeftButton); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // not ended: fail
    // 0 means that closing the window ended the loop; the five-second guard ends it with 1, so a
    // program that stays open fails here and does not hang.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
}

QTEST_MAIN(Form1CommandsTest)
#include "Form1CommandsTest.moc"
