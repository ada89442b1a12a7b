#include "Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "ApplicationTitle.h"
#include "BackgroundRun.h"
#include "BitBtn.h"
#include "BoxTextFit.h"
#include "FileDrop.h"
#include "FileSystem.h"
#include "GroupWindow.h"
#include "Label.h"
#include "MessageBoxes.h"
#include "OpenDialog.h"
#include "PaintedFace.h"
#include "Pictures.h"
#include "ScreenReaderRoles.h"
#include "SeparatorInEffect.h"
#include "Shell.h"
#include "Uabout.h"
#include "WindowFonts.h"
#include "WindowPlacement.h"
#include "system/SystemCalls.h"

TForm1* Form1 = nullptr;

namespace {

constexpr QSize kClientSize(198, 173);

QLineEdit* EditBox(QWidget* parent, QRect geometry, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(geometry);
    // Before the box turns read-only, which has Qt describe it to screen
    // readers the first time.
    if (readOnly) ExposeAsReadOnlyText(box);
    box->setReadOnly(readOnly);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setFont(BoxFont());
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    box->setPalette(palette);
    return box;
}

QLabel* Label(QWidget* parent, const QString& text, QRect geometry) {
    auto* label = new TLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

TBitBtn* Button(QWidget* parent, const QString& caption, const QString& picture, QRect geometry) {
    auto* button =
        new TBitBtn(caption, ButtonPicture(picture, LightestPaintedButtonFace(parent)), parent);
    button->setGeometry(geometry);
    return button;
}

// A result text: digits, signs, letters and the one-byte separator.
QString Text(const std::string& text) {
    return QString::fromLatin1(text);
}

// Replaces a box's text and puts the cursor at its start, as a fresh box
// does: a long path is read from its first folders, not its tail.
void SetBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace

TForm1::TForm1(TAboutBox& instructions, const TSeparatorInEffect& separator, TShell& shell)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Edit1(EditBox(this, {34, 0, 97, 21}, false)),
      Edit2(EditBox(this, {34, 30, 97, 21}, true)),
      OpenDialog1(new TOpenDialog(this)),
      Edit3(EditBox(this, {34, 60, 97, 21}, true)),
      Label1(Label(this, QStringLiteral("文件"), {1, 2, 31, 13})),
      Label2(Label(this, QStringLiteral("总值"), {0, 32, 31, 13})),
      Label3(Label(this, QStringLiteral("均值"), {0, 64, 31, 13})),
      Edit4(EditBox(this, {34, 152, 97, 21}, true)),
      Label4(Label(this, QStringLiteral("个数"), {0, 152, 31, 13})),
      Label5(Label(this, QStringLiteral("最大"), {0, 96, 31, 13})),
      Edit5(EditBox(this, {34, 91, 97, 21}, true)),
      Label6(Label(this, QStringLiteral("最小"), {0, 123, 31, 13})),
      Edit6(EditBox(this, {34, 121, 97, 21}, true)),
      BitBtn1(Button(this, QStringLiteral("浏览"), QStringLiteral("browse"), {138, 0, 60, 26})),
      BitBtn2(Button(this, QStringLiteral("执行"), QStringLiteral("execute"), {138, 37, 60, 25})),
      BitBtn3(
          Button(this, QStringLiteral("计算器"), QStringLiteral("calculator"), {138, 74, 60, 25})),
      BitBtn4(
          Button(this, QStringLiteral("说明"), QStringLiteral("instructions"), {138, 111, 60, 25})),
      BitBtn5(Button(this, QStringLiteral("关闭"), QStringLiteral("close"), {138, 148, 60, 25})),
      instructions_(instructions),
      separator_(separator),
      shell_(shell) {
    instructions_.setParent(this, instructions_.windowFlags());
    StandBesideMainWindow(&instructions_);
    setWindowTitle(ApplicationTitle());
    ExposeAsWindow(this);
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    UseButtonFaceBackground(this);
    setFixedSize(kClientSize);
    // A result is read whole, its last digits and its exponent too, and the
    // four figures of one result in one face; the count on its own.
    ShrinkTextsToFit({Edit2, Edit3, Edit5, Edit6});
    ShrinkTextsToFit({Edit4});

    // Each label names its box, also to screen readers.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    Label4->setBuddy(Edit4);
    Label5->setBuddy(Edit5);
    Label6->setBuddy(Edit6);

    // File, total, mean, count, maximum, minimum, then the buttons top to bottom.
    const QList<QWidget*> tabOrder = {Edit1,   Edit2,   Edit3,   Edit4,   Edit5,  Edit6,
                                      BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5};
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Edit1->setFocus();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(BitBtn2); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(BitBtn3); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(BitBtn4); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(BitBtn5); });

    CentreOnScreen(this);
    FormCreate(this);
}

void TForm1::FormCreate(QObject*) {
    DragAcceptFiles(this, true);
}

void TForm1::FormClose(QObject*, TCloseAction& action) {
    action = caFree;
}

void TForm1::closeEvent(QCloseEvent* event) {
    TCloseAction action = caHide;
    FormClose(this, action);
    if (action == caNone) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing this window ends the program, also from inside a run's own event
    // loop. Qt's own ending when the last window closes is no sure way: it
    // posts its request to quit, which the showing of any window withdraws
    // before it is handled, and it waits while another window that counts as
    // the program's is shown, such as the progress window of a run. The
    // request made here is handled at once and ends every event loop.
    QCoreApplication::quit();
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::Drop) {
        WMDropFiles(static_cast<QDropEvent&>(*event));
        return true;
    }
    return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        instructionsHiddenWhileMinimised_ = instructions_.isVisible();
        if (instructionsHiddenWhileMinimised_) instructions_.hide();
    } else if (instructionsHiddenWhileMinimised_) {
        instructionsHiddenWhileMinimised_ = false;
        instructions_.show();
    }
}

void TForm1::BitBtn1Click(QObject*) {
    Browse(*this);
}

void TForm1::BitBtn2Click(QObject*) {
    Execute(*this, separator_.Current());
}

void TForm1::BitBtn3Click(QObject*) {
    shell_.StartCalculator(this);
}

void TForm1::BitBtn4Click(QObject*) {
    // A window minimised on its own is out of sight: 说明 brings it back.
    if (instructions_.isVisible() && !instructions_.isMinimized()) {
        instructions_.close();
        return;
    }
    instructions_.showNormal();
    instructions_.raise();
    instructions_.activateWindow();
}

void TForm1::BitBtn5Click(QObject*) {
    close();
}

void TForm1::WMDropFiles(QDropEvent& message) {
    const std::optional<QString> path = DragQueryFirstFile(message);
    if (path) ShowDataFile(*path);
    DragFinish(message, path.has_value());
}

void TForm1::ShowDataFile(const QString& path) {
    SetBoxText(Edit1, path);
}

bool TForm1::DataFileExists() const {
    return FileExists(Edit1->text());
}

void TForm1::ChooseDataFile() {
    if (OpenDialog1->Execute()) SetBoxText(Edit1, OpenDialog1->FileName());
}

void TForm1::EmptyResultBoxes() {
    for (QLineEdit* box : {Edit2, Edit3, Edit4, Edit5, Edit6}) box->clear();
}

TRunOutcome TForm1::RunOnDataFile() {
    return RunStatisticsInBackground(this, LocalPath(Edit1->text()));
}

void TForm1::ShowResults(const TResultTexts& texts) {
    // In box order; a text that is empty (no data) leaves its box empty.
    SetBoxText(Edit2, Text(texts.Total));
    SetBoxText(Edit3, Text(texts.Mean));
    SetBoxText(Edit4, Text(texts.Count));
    SetBoxText(Edit5, Text(texts.Maximum));
    SetBoxText(Edit6, Text(texts.Minimum));
}

std::string TForm1::DataFileText() const {
    return Edit1->text().toStdString();
}

std::string TForm1::SystemErrorText(int error) const {
    return QString::fromLocal8Bit(system_calls::ErrorText(error).c_str()).toStdString();
}

void TForm1::ShowErrorBox(const std::string& text) {
    ::ShowErrorBox(this, ApplicationTitle(), QString::fromStdString(text));
}

bool TForm1::AskOkCancel(const std::string& caption, const std::string& question) {
    return ::AskOkCancel(this, QString::fromStdString(caption), QString::fromStdString(question));
}

void TForm1::OpenDataFile() {
    shell_.OpenDocument(this, Edit1->text());
}
