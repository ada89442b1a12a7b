// The main window as it stands after start-up: its controls, their places,
// texts and settings, the tab order, the window's flags and size.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "ApplicationTitle.h"
#include "BitBtn.h"
#include "Form1.h"
#include "OpenDialog.h"
#include "Uabout.h"
#include "WiredWindows.h"

// Checks the main window through the pointers that a TWiredWindows gives out. Qt Test calls init()
// and cleanup() around every test function and every data row, so each check starts from newly
// built windows. The functions ending in _data fill tables that the test of the same name fetches
// row by row, and Control() turns the control names in those tables into live widgets. Tests of
// focus and keys show the window and wait until it is active, because QApplication::focusWidget()
// stays null while no window of the program is active.
class Form1WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Text typed, fonts shrunk or signals disconnected in one row cannot reach the next, as the
    // windows are new each time. form_ is a shortcut into windows_ and has to be set again
    // together with it.
    void init() {
        windows_ = std::make_unique<TWiredWindows>();
        form_ = windows_->Form;
    }
    // Runs after a failed row too, since a failing QVERIFY or QCOMPARE merely returns from the
    // test function.
    void cleanup() { windows_.reset(); }

    void ControlsStandWhereTheyShould_data();
    void ControlsStandWhereTheyShould();
    void EditBoxesAreSilverWithBlueText();
    void TabVisitsTheBoxesThenTheButtons();
    void StartsEmptyWithTheFocusInTheFileBox();
    void WindowIsFixedAlwaysOnTopAndCannotBeMaximised();
    void EnterPressesOnlyTheFocusedButton();
    void ButtonsCarryTheirPictures_data();
    void ButtonsCarryTheirPictures();
    void KeypadEnterCountsAsEnter_data();
    void KeypadEnterCountsAsEnter();
    void ScreenReadersHearTheLabelsAndCaptions_data();
    void ScreenReadersHearTheLabelsAndCaptions();
    void ScreenReadersHearWindowsAndReadOnlyResults();
    void OneResultShowsInOneFace();
    void MinimisingTakesTheInstructionsWindowAlong();

  private:
    QWidget* Control(const QString& name) const;
    std::unique_ptr<TWiredWindows> windows_;
    TForm1* form_ = nullptr;
};

// Builds the map at each call from the current row's form, so no pointer outlives its row. A name
// that is not listed gives null, the default of QMap::value for a pointer; a control newly named
// in a data table needs an entry here as well.
QWidget* Form1WindowTest::Control(const QString& name) const {
    const QMap<QString, QWidget*> controls = {
        {"Label1", form_->Label1}, {"Edit1", form_->Edit1}, {"BitBtn1", form_->BitBtn1},
        {"Label2", form_->Label2}, {"Edit2", form_->Edit2}, {"BitBtn2", form_->BitBtn2},
        {"Label3", form_->Label3}, {"Edit3", form_->Edit3}, {"BitBtn3", form_->BitBtn3},
        {"Label5", form_->Label5}, {"Edit5", form_->Edit5}, {"BitBtn4", form_->BitBtn4},
        {"Label6", form_->Label6}, {"Edit6", form_->Edit6}, {"BitBtn5", form_->BitBtn5},
        {"Label4", form_->Label4}, {"Edit4", form_->Edit4},
    };
    return controls.value(name);
}

// The row tags are control names and must match the keys in Control(). Rectangles are x, y, width
// and height, and tie in with the fixed window size: the buttons end at 138 + 60 = 198, the width,
// while BitBtn5 (148 + 25) and Edit4 (152 + 21) both end at 173, the height. For labels and
// buttons readOnly is a filler that the test does not look at.
void Form1WindowTest::ControlsStandWhereTheyShould_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("Label1") << QStringLiteral("文件") << QRect(1, 2, 31, 13) << false;
    QTest::newRow("Edit1") << QString() << QRect(34, 0, 97, 21) << false;
    QTest::newRow("BitBtn1") << QStringLiteral("浏览") << QRect(138, 0, 60, 26) << false;
    QTest::newRow("Label2") << QStringLiteral("总值") << QRect(0, 32, 31, 13) << false;
    QTest::newRow("Edit2") << QString() << QRect(34, 30, 97, 21) << true;
    QTest::newRow("BitBtn2") << QStringLiteral("执行") << QRect(138, 37, 60, 25) << false;
    QTest::newRow("Label3") << QStringLiteral("均值") << QRect(0, 64, 31, 13) << false;
    QTest::newRow("Edit3") << QString() << QRect(34, 60, 97, 21) << true;
    QTest::newRow("BitBtn3") << QStringLiteral("计算器") << QRect(138, 74, 60, 25) << false;
    QTest::newRow("Label5") << QStringLiteral("最大") << QRect(0, 96, 31, 13) << false;
    QTest::newRow("Edit5") << QString() << QRect(34, 91, 97, 21) << true;
    QTest::newRow("BitBtn4") << QStringLiteral("说明") << QRect(138, 111, 60, 25) << false;
    QTest::newRow("Label6") << QStringLiteral("最小") << QRect(0, 123, 31, 13) << false;
    QTest::newRow("Edit6") << QString() << QRect(34, 121, 97, 21) << true;
    QTest::newRow("BitBtn5") << QStringLiteral("关闭") << QRect(138, 148, 60, 25) << false;
    QTest::newRow("Label4") << QStringLiteral("个数") << QRect(0, 152, 31, 13) << false;
    QTest::newRow("Edit4") << QString() << QRect(34, 152, 97, 21) << true;
}

void Form1WindowTest::ControlsStandWhereTheyShould() {
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(bool, readOnly);
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    // The casts pick the checks that suit the control's kind; a kind that fits none of them fails
    // the row instead of passing with its geometry alone compared.
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(box->text(), text);
        QCOMPARE(box->isReadOnly(), readOnly);
        // Read-only boxes still take the focus, so their text can be selected
        // and copied.
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        // Typing changes the file box only.
        QTest::keyClicks(box, QStringLiteral("9"));
        // The file box goes from empty to 9, whereas a read-only box such as Edit2 stays empty.
        QCOMPARE(box->text(), readOnly ? text : text + QStringLiteral("9"));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // In a dialog, a default or auto-default button is pressed by Enter even when the focus is
        // elsewhere. Both settings must be off for Enter in a box to start nothing, which
        // EnterPressesOnlyTheFocusedButton tries with real keys.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else {
        QFAIL("unexpected kind of control");
    }
}

void Form1WindowTest::EditBoxesAreSilverWithBlueText() {
    for (QLineEdit* box :
         {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
        QCOMPARE(box->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
}

// The order follows the names, not the places: Edit4 stands lowest of the boxes, at y 152, yet
// comes before Edit5 at y 91. Edit1 is listed a second time at the end to prove that Tab wraps
// round from the last button.
void Form1WindowTest::TabVisitsTheBoxesThenTheButtons() {
    const QList<QWidget*> expected = {form_->Edit1,   form_->Edit2,   form_->Edit3,
                                      form_->Edit4,   form_->Edit5,   form_->Edit6,
                                      form_->BitBtn1, form_->BitBtn2, form_->BitBtn3,
                                      form_->BitBtn4, form_->BitBtn5, form_->Edit1};
    // An empty box has nothing to select, so these boxes get a text first. Edit1 stays empty.
    for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
        box->setText(QStringLiteral("12.5"));
    }
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    // Entry 0 is the focus on opening, checked just above, so the presses start with entry 1. Each
    // key goes to whichever widget has the focus at that moment, as it would for a user.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
        // Entering a box by keyboard selects its whole text, ready to copy.
        if (auto* box = qobject_cast<QLineEdit*>(expected[i]); box && i < 6) {
            // Indexes 1 to 5 are Edit2 to Edit6. The return to Edit1 at index 11 is left out by i
            // < 6, as that box holds no text.
            QCOMPARE(box->selectedText(), QStringLiteral("12.5"));
        }
    }
}

void Form1WindowTest::StartsEmptyWithTheFocusInTheFileBox() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    for (QLineEdit* box :
         {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
        QVERIFY(box->text().isEmpty());
    }
    // A null and an empty QString compare equal, so either passes as no file chosen.
    QCOMPARE(form_->OpenDialog1->FileName(), QString());
    QCOMPARE(form_->windowTitle(), ApplicationTitle());
    // The line above ties the window to the shared title; this one pins the wording itself. U+FF0D
    // is the full-width hyphen-minus, so a title with plain ASCII hyphens fails.
    QCOMPARE(ApplicationTitle(), QString::fromUtf8("数览\uFF0D\uFF0D茴砚生设计"));
}

void Form1WindowTest::WindowIsFixedAlwaysOnTopAndCannotBeMaximised() {
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what fix the window: QWidget::resize() holds a request
    // within them, so the 400 x 300 asked for below ends as 198 x 173.
    QCOMPARE(form_->minimumSize(), QSize(198, 173));
    QCOMPARE(form_->maximumSize(), QSize(198, 173));

    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->resize(400, 300);
    QCOMPARE(form_->size(), QSize(198, 173));
}

void Form1WindowTest::EnterPressesOnlyTheFocusedButton() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    // The counts run on through the whole test: 1 after Return, 2 after Space. A calculator click
    // wrongly caused by the keys sent to Edit1 would therefore show up below as 2 where 1 is
    // expected.
    QSignalSpy calculatorClicks(form_->BitBtn3, &QPushButton::clicked);
    QSignalSpy executeClicks(form_->BitBtn2, &QPushButton::clicked);

    // With the focus in a box neither Enter nor Escape starts a command.
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
    QTest::keyClick(form_->Edit1, Qt::Key_Escape);
    QCOMPARE(executeClicks.count(), 0);

    form_->BitBtn3->setFocus();
    QTest::keyClick(form_->BitBtn3, Qt::Key_Return);
    QCOMPARE(calculatorClicks.count(), 1);
    // A push button clicks when Space is released, not when it goes down; keyClick sends both the
    // press and the release.
    QTest::keyClick(form_->BitBtn3, Qt::Key_Space);
    QCOMPARE(calculatorClicks.count(), 2);
    QCOMPARE(executeClicks.count(), 0);
}

// Here the tags are only descriptions. The button column holds the name for Control(), and the
// picture column the file name without its extension.
void Form1WindowTest::ButtonsCarryTheirPictures_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");  // its file among the program's resources
    QTest::newRow("Browse") << QStringLiteral("BitBtn1") << QStringLiteral("browse");
    QTest::newRow("Execute") << QStringLiteral("BitBtn2") << QStringLiteral("execute");
    QTest::newRow("Calculator") << QStringLiteral("BitBtn3") << QStringLiteral("calculator");
    QTest::newRow("Instructions") << QStringLiteral("BitBtn4") << QStringLiteral("instructions");
    QTest::newRow("Close") << QStringLiteral("BitBtn5") << QStringLiteral("close");
}

void Form1WindowTest::ButtonsCarryTheirPictures() {
    QFETCH(QString, button);
    QFETCH(QString, picture);
    // Null comes back both for an unknown name and for a control that is not a TBitBtn, so one
    // check covers both.
    auto* bitBtn = dynamic_cast<TBitBtn*>(Control(button));
    QVERIFY(bitBtn != nullptr);
    QCOMPARE(bitBtn->iconSize(), QSize(16, 16));
    // Brought to the same format as the source below, so that the pixel values can be compared
    // directly.
    const QImage shown =
        bitBtn->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(16, 16));

    // The file holds the picture and its greyed copy side by side; the colour of
    // its bottom-left pixel is transparent, so the button face shows there.
    const QImage both(QStringLiteral(":/pictures/%1.xpm").arg(picture));
    // A resource that cannot be loaded gives a null image of size 0 x 0 and stops here, before any
    // pixel is read.
    QCOMPARE(both.size(), QSize(32, 16));
    const QImage source = both.copy(0, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    // Rows count from 0 at the top, so the bottom-left pixel of a 16-row picture is (0, 15).
    const QRgb transparent = source.pixel(0, 15);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QString where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
            if (source.pixel(x, y) == transparent) {
                // Only the alpha counts here, since a fully transparent pixel shows no colour.
                QVERIFY2(qAlpha(shown.pixel(x, y)) == 0, qPrintable(where));
            } else {
                QVERIFY2(shown.pixel(x, y) == source.pixel(x, y), qPrintable(where));
            }
        }
    }
    const QImage greyed = bitBtn->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QVERIFY(greyed != shown);
}

// Keys and modifiers travel through the table as plain ints and are cast back in the test.
// Key_Return is the main keyboard's key and Key_Enter the keypad's, which normally arrives with
// KeypadModifier set.
void Form1WindowTest::KeypadEnterCountsAsEnter_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");  // of the focused button, or of any button from a box

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Return on a button") << "BitBtn3" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("keypad Enter on a button") << "BitBtn3" << int(Qt::Key_Enter) << keypad << 1;
    QTest::newRow("Enter without the keypad flag") << "BitBtn3" << int(Qt::Key_Enter) << 0 << 1;
    // A held key other than the keypad's own flag still makes it no press.
    QTest::newRow("Ctrl + keypad Enter")
        << "BitBtn3" << int(Qt::Key_Enter) << int(keypad | Qt::ControlModifier) << 0;
    QTest::newRow("keypad Enter in a box") << "Edit1" << int(Qt::Key_Enter) << keypad << 0;
}

void Form1WindowTest::KeypadEnterCountsAsEnter() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    // One count for all five buttons: a row expecting 1 also fails if a second button clicks along
    // with the focused one, and the row for Edit1 expects that none does.
    int pressed = 0;
    for (TBitBtn* button :
         {form_->BitBtn1, form_->BitBtn2, form_->BitBtn3, form_->BitBtn4, form_->BitBtn5}) {
        // Counted without running the commands, which would open dialogs.
        button->disconnect(form_);
        // The receiver is the test object, whereas disconnect(form_) cuts the connections that end
        // at the form.
        connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });
    }
    QWidget* target = Control(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed, clicks);
}

// A box is expected to carry the text of the label with its number, and a button its own caption.
// The same words stand in ControlsStandWhereTheyShould_data, so a changed caption has to be
// changed in both tables.
void Form1WindowTest::ScreenReadersHearTheLabelsAndCaptions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("file box") << "Edit1" << QString::fromUtf8("文件");
    QTest::newRow("total") << "Edit2" << QString::fromUtf8("总值");
    QTest::newRow("mean") << "Edit3" << QString::fromUtf8("均值");
    QTest::newRow("count") << "Edit4" << QString::fromUtf8("个数");
    QTest::newRow("maximum") << "Edit5" << QString::fromUtf8("最大");
    QTest::newRow("minimum") << "Edit6" << QString::fromUtf8("最小");
    QTest::newRow("browse") << "BitBtn1" << QString::fromUtf8("浏览");
    QTest::newRow("execute") << "BitBtn2" << QString::fromUtf8("执行");
    QTest::newRow("calculator") << "BitBtn3" << QString::fromUtf8("计算器");
    QTest::newRow("instructions") << "BitBtn4" << QString::fromUtf8("说明");
    QTest::newRow("close") << "BitBtn5" << QString::fromUtf8("关闭");
}

void Form1WindowTest::ScreenReadersHearTheLabelsAndCaptions() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Qt keeps and owns the interface it returns, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(control));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // A button's picture is decoration: no element of its own to be read out.
    QCOMPARE(accessible->childCount(), 0);
}

// Windows as windows, not filler panes; the result boxes read-only and not
// also editable, their whole text their value; the usage text named.
void Form1WindowTest::ScreenReadersHearWindowsAndReadOnlyResults() {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(form_);
    QVERIFY(main != nullptr);
    QCOMPARE(main->role(), QAccessible::Window);
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(windows_->About);
    QVERIFY(about != nullptr);
    QCOMPARE(about->role(), QAccessible::Window);
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(windows_->About->Memo1);
    QCOMPARE(memo->text(QAccessible::Name), QString::fromUtf8("用法说明"));

    // A long result with sign and exponent, so that a value cut down to what fits in the box would
    // fail the comparisons below.
    const QString mean = QStringLiteral("-8.88888888888888E-308");
    form_->Edit3->setText(mean);
    for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(box);
        QVERIFY(result->state().readOnly);
        // readOnly and editable are separate flags, and setting one does not clear the other, so
        // both are checked. A null editable text interface means that no editing is offered to a
        // screen reader at all.
        QVERIFY(!result->state().editable);
        QVERIFY(result->textInterface() != nullptr);
        QVERIFY(result->editableTextInterface() == nullptr);
    }
    QAccessibleInterface* meanBox = QAccessible::queryAccessibleInterface(form_->Edit3);
    QCOMPARE(meanBox->text(QAccessible::Value), mean);
    QCOMPARE(meanBox->textInterface()->text(0, meanBox->textInterface()->characterCount()), mean);
    // The file box stays an ordinary editable box.
    QVERIFY(QAccessible::queryAccessibleInterface(form_->Edit1)->state().editable);
}

// A long text in one of the four real-valued boxes shrinks all four to one
// face; the count keeps its own. Each box's tool tip holds its whole text.
void Form1WindowTest::OneResultShowsInOneFace() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // A copy taken before any text is set, to serve as the measure for the rest of the test.
    const QFont normal = form_->Edit2->font();
    form_->Edit2->setText(QStringLiteral("3"));
    // The only long text. Edit2 is filled before it and must shrink afterwards; Edit5 and Edit6
    // are filled after it, and their short texts must not bring the normal face back.
    form_->Edit3->setText(QStringLiteral("-0.000888888888888888"));
    form_->Edit4->setText(QStringLiteral("3"));
    form_->Edit5->setText(QStringLiteral("2"));
    form_->Edit6->setText(QStringLiteral("-1"));
    const QFont shrunk = form_->Edit3->font();
    // QFontInfo tells the size really used, in points even where the font was set in pixels;
    // QFont::pointSizeF() would give -1 there.
    QVERIFY(QFontInfo(shrunk).pointSizeF() < QFontInfo(normal).pointSizeF());
    for (QLineEdit* box : {form_->Edit2, form_->Edit5, form_->Edit6}) QCOMPARE(box->font(), shrunk);
    QCOMPARE(form_->Edit4->font(), normal);
    QCOMPARE(form_->Edit3->toolTip(), QStringLiteral("-0.000888888888888888"));
    // The tool tip is there for a short text that fits as well.
    QCOMPARE(form_->Edit6->toolTip(), QStringLiteral("-1"));

    // Emptied for the next run, every box is back at the normal face, the
    // tool tips gone.
    for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6})
        box->clear();
    // A loop of its own, run once all the boxes are empty: the four share one face, so Edit2 could
    // not be judged while Edit3 still held the long text.
    for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit5, form_->Edit6}) {
        QCOMPARE(box->font(), normal);
        QVERIFY(box->toolTip().isEmpty());
    }
}

// The window's own minimise hides a shown instructions window, and restoring
// the window shows it again; one that was hidden stays hidden.
void Form1WindowTest::MinimisingTakesTheInstructionsWindowAlong() {
    TAboutBox* about = windows_->About;
    // The first pass checks that the instructions window goes and comes back, the second that
    // restoring does not open one that was hidden.
    for (const bool shown : {true, false}) {
        form_->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        // Set in both passes, because the first one ends with the window visible.
        about->setVisible(shown);
        form_->setWindowState(Qt::WindowMinimized);
        // The window system may report the new state only later, so this waits for it. The
        // instructions window gets no wait of its own: it must already be hidden once the main
        // window counts as minimised.
        QTRY_VERIFY(form_->isMinimized());
        QVERIFY(!about->isVisible());
        form_->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!form_->isMinimized());
        QCOMPARE(about->isVisible(), shown);
    }
}

QTEST_MAIN(Form1WindowTest)
#include "Form1WindowTest.moc"
