// Files dropped on the main window: the first local path replaces the file box,
// and nothing else changes.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "BitBtn.h"
#include "Form1.h"
#include "ModalAnswerer.h"
#include "OpenDialog.h"
#include "TestFiles.h"
#include "WiredWindows.h"

namespace {

// Files as a file manager drags them: a URI list, and the same addresses as
// plain text for programs that take only text (which an edit box would paste).
// An entry with a scheme ("https://...") goes in as that address, as a browser
// drags a link.
QMimeData* Files(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QStringList lines;
    for (const QString& path : paths) {
        urls << (path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
        lines << urls.last().toString();
    }
    data->setUrls(urls);
    data->setText(lines.join(QStringLiteral("\r\n")));
    return data;
}

}  // namespace

class Form1DropTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void TheFirstLocalPathReplacesTheFileBox_data();
    void TheFirstLocalPathReplacesTheFileBox();
    void ADropWithoutALocalFileIsRefused_data();
    void ADropWithoutALocalFileIsRefused();
    void ResultsAndTheDialogsNameSurviveADrop();
    void DropsOverAnyBoxLandOnTheWindow_data();
    void DropsOverAnyBoxLandOnTheWindow();
    void DropsAreAnsweredAsCopies_data();
    void DropsAreAnsweredAsCopies();
    void ADragThatCannotBeCopiedIsRefused_data();
    void ADragThatCannotBeCopiedIsRefused();

  private:
    bool Drop(QMimeData* data, QPoint where = QPoint(82, 40));

    QTemporaryDir dir_;
    QString good_;
    std::unique_ptr<TWiredWindows> windows_;
    TForm1* form_ = nullptr;
};

void Form1DropTest::initTestCase() {
    QVERIFY(dir_.isValid());
    good_ = WriteTestFile(dir_, QStringLiteral("good.txt"), "3 -1 2");
}

void Form1DropTest::init() {
    windows_ = std::make_unique<TWiredWindows>();
    form_ = windows_->Form;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void Form1DropTest::cleanup() {
    windows_.reset();
}

// Delivers a drop at `where` (in the window's client area) as the desktop
// does: to the window's handle, the drag-enter first, so that Qt itself picks
// the widget under that point that takes drops, walking up from the control
// there. Tells whether the drop was taken. Owns `data`.
bool Form1DropTest::Drop(QMimeData* data, QPoint where) {
    const std::unique_ptr<QMimeData> owned(data);
    QWindow* window = form_->windowHandle();
    if (window == nullptr) return false;
    QDragEnterEvent enter(where, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    const bool entered = enter.isAccepted();
    QDropEvent drop(where, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(window, &drop);
    return entered && drop.isAccepted();
}

void Form1DropTest::TheFirstLocalPathReplacesTheFileBox_data() {
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("taken");

    const QString other = dir_.filePath(QStringLiteral("other.txt"));
    const QString chinese = dir_.filePath(QString::fromUtf8("数据 文件.txt"));
    // Longer than 259 characters: taken whole, never cut to a shorter name
    // that could be another file.
    const QString longPath = dir_.filePath(QString(300, u'a') + QStringLiteral(".txt"));
    const QString exactly259 = QStringLiteral("/") + QString(258, u'b');

    QTest::newRow("one file") << QStringList{good_} << good_;
    QTest::newRow("several files") << QStringList{other, good_} << other;
    QTest::newRow("a web address, then a file")
        << QStringList{QStringLiteral("https://example.org/data.txt"), good_} << good_;
    QTest::newRow("a folder") << QStringList{dir_.path()} << dir_.path();
    QTest::newRow("blanks and Chinese") << QStringList{chinese} << chinese;
    QTest::newRow("259 characters") << QStringList{exactly259} << exactly259;
    QTest::newRow("over 259 characters") << QStringList{longPath} << longPath;
}

void Form1DropTest::TheFirstLocalPathReplacesTheFileBox() {
    QFETCH(QStringList, dropped);
    QFETCH(QString, taken);
    form_->Edit1->setText(QStringLiteral("typed by hand"));
    const TShellRecorder& shell = windows_->Shell;
    TModalAnswerer answerer(TModalAnswerer::CancelDialog());
    QVERIFY(Drop(Files(dropped)));
    QCOMPARE(form_->Edit1->text(), taken);
    QTest::qWait(50);
    QVERIFY(!answerer.Answered());
    QVERIFY(shell.Requests().isEmpty());
}

void Form1DropTest::ADropWithoutALocalFileIsRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("plain text") << 0;
    QTest::newRow("web address") << 1;
    QTest::newRow("nothing at all") << 2;
}

void Form1DropTest::ADropWithoutALocalFileIsRefused() {
    QFETCH(int, kind);
    auto* data = new QMimeData;
    if (kind == 0) data->setText(good_);
    if (kind == 1) data->setUrls({QUrl(QStringLiteral("https://example.com/data.txt"))});
    form_->Edit1->setText(QStringLiteral("typed by hand"));
    QVERIFY(!Drop(data));
    QCOMPARE(form_->Edit1->text(), QStringLiteral("typed by hand"));
}

void Form1DropTest::ResultsAndTheDialogsNameSurviveADrop() {
    form_->Edit1->setText(good_);
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
    const QStringList results = {form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text(),
                                 form_->Edit5->text(), form_->Edit6->text()};
    QCOMPARE(results, QStringList({"4", "1.33333333333333", "3", "3", "-1"}));

    QVERIFY(Drop(Files({dir_.path()})));
    QCOMPARE(form_->Edit1->text(), dir_.path());
    const QStringList after = {form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text(),
                               form_->Edit5->text(), form_->Edit6->text()};
    QCOMPARE(after, results);
    QCOMPARE(form_->OpenDialog1->FileName(), QString());
}

void Form1DropTest::DropsOverAnyBoxLandOnTheWindow_data() {
    QTest::addColumn<QPoint>("where");  // the middle of a control, in the client area
    QTest::newRow("file box Edit1") << QPoint(82, 10);
    QTest::newRow("total Edit2") << QPoint(82, 40);
    QTest::newRow("mean Edit3") << QPoint(82, 70);
    QTest::newRow("maximum Edit5") << QPoint(82, 101);
    QTest::newRow("minimum Edit6") << QPoint(82, 131);
    QTest::newRow("count Edit4") << QPoint(82, 162);
    QTest::newRow("label 文件") << QPoint(16, 8);
    QTest::newRow("button 执行") << QPoint(168, 49);
}

// A box that took drops itself would paste the path as text where it was
// dropped; every drop must reach the window and go into the file box.
void Form1DropTest::DropsOverAnyBoxLandOnTheWindow() {
    QFETCH(QPoint, where);
    form_->Edit1->setText(QStringLiteral("typed by hand"));
    QVERIFY(Drop(Files({good_}), where));
    QCOMPARE(form_->Edit1->text(), good_);
    for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6})
        QCOMPARE(box->text(), QString());
}

void Form1DropTest::DropsAreAnsweredAsCopies_data() {
    // The keys held pick the action a source proposes: none a copy, Shift a
    // move, Ctrl+Shift a link. Whatever is proposed, the answer is a copy.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("proposed");
    QTest::newRow("copy proposed") << int(Qt::NoModifier) << int(Qt::CopyAction);
    QTest::newRow("move proposed") << int(Qt::ShiftModifier) << int(Qt::MoveAction);
    QTest::newRow("link proposed")
        << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::LinkAction);
}

void Form1DropTest::DropsAreAnsweredAsCopies() {
    QFETCH(int, modifiers);
    QFETCH(int, proposed);
    const std::unique_ptr<QMimeData> data(Files({good_}));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const auto held = Qt::KeyboardModifiers(modifiers);
    // Through the window's handle, as Qt delivers a drag over the total box.
    QWindow* window = form_->windowHandle();
    QVERIFY(window != nullptr);
    const QPoint where(82, 40);

    QDragEnterEvent enter(where, offered, data.get(), Qt::LeftButton, held);
    QCOMPARE(int(enter.proposedAction()), proposed);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);

    QDragMoveEvent move(where, offered, data.get(), Qt::LeftButton, held);
    QCoreApplication::sendEvent(window, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::CopyAction);

    QDropEvent drop(where, offered, data.get(), Qt::LeftButton, held);
    drop.ignore();
    QCoreApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(form_->Edit1->text(), good_);
}

void Form1DropTest::ADragThatCannotBeCopiedIsRefused_data() {
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("taken");
    QTest::newRow("move only") << int(Qt::MoveAction) << false;
    QTest::newRow("link only") << int(Qt::LinkAction) << false;
    QTest::newRow("move or link") << int(Qt::MoveAction | Qt::LinkAction) << false;
    QTest::newRow("copy only") << int(Qt::CopyAction) << true;
    QTest::newRow("copy or move") << int(Qt::CopyAction | Qt::MoveAction) << true;
}

// A source told that its data were moved may delete the original: a drag that
// offers no copy is refused at every step, and the path is not taken.
void Form1DropTest::ADragThatCannotBeCopiedIsRefused() {
    QFETCH(int, offered);
    QFETCH(bool, taken);
    const std::unique_ptr<QMimeData> data(Files({good_}));
    const auto actions = Qt::DropActions(offered);
    form_->Edit1->setText(QStringLiteral("typed by hand"));
    QWindow* window = form_->windowHandle();
    QVERIFY(window != nullptr);
    const QPoint where(82, 40);

    QDragEnterEvent enter(where, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    QDragMoveEvent move(where, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QCOMPARE(move.isAccepted(), taken);
    // A drop that arrives all the same, as a source may send one.
    QDropEvent drop(where, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(!taken);
    QCoreApplication::sendEvent(window, &drop);
    QCOMPARE(drop.isAccepted(), taken);
    if (taken) QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(form_->Edit1->text(), taken ? good_ : QStringLiteral("typed by hand"));
}

QTEST_MAIN(Form1DropTest)
#include "Form1DropTest.moc"
