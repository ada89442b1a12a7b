#include "Uabout.h"

#include <QPalette>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include "AuthorContact.h"
#include "ClickFilter.h"
#include "Label.h"
#include "Pictures.h"
#include "ReadableColour.h"
#include "ScreenReaderRoles.h"
#include "Shell.h"
#include "WindowFonts.h"
#include "WindowPlacement.h"
#include "WindowTexts.h"

TAboutBox* AboutBox = nullptr;

namespace {

constexpr QSize kClientSize(327, 215);

QString UsageText() {
    QStringList lines;
    for (std::string_view line : kUsageLines) lines.append(QString::fromUtf8(line));
    return lines.join(u'\n');
}

// The memo's lines, in pixels from one to the next: those of its 16-pixel
// character height. Faces differ widely in the spacing they ask for at that size
// (Noto Serif CJK 23 pixels): at their own spacing the last lines of the text,
// the signature and the date, would fall below the memo's lower edge.
constexpr qreal kMemoLineHeight = 16;

QTextEdit* UsageMemo(QWidget* parent) {
    auto* memo = new QTextEdit(parent);
    memo->setAcceptRichText(false);
    memo->setGeometry(0, 0, kClientSize.width(), 193);
    memo->setFont(MemoFont());
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A narrow margin, as a plain edit box has, leaves room for twenty full-width
    // characters in a line, so that the whole text shows without scrolling.
    memo->document()->setDocumentMargin(1);
    memo->setPlainText(UsageText());
    // Every line of the text, and those the user adds (a new line takes the
    // format of the one it is split from), a fixed 16 pixels high.
    QTextCursor everything(memo->document());
    everything.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(kMemoLineHeight, QTextBlockFormat::FixedHeight);
    everything.mergeBlockFormat(lines);
    // A fixed line sets its baseline 4/5 of the way down (12.8 pixels), where a
    // CJK face's ideographs stand 14 pixels tall: two more pixels at the top
    // keep the first line's from being cut off.
    QTextFrame* page = memo->document()->rootFrame();
    QTextFrameFormat margins = page->frameFormat();
    margins.setTopMargin(3);
    page->setFrameFormat(margins);
    return memo;
}

// A contact label in its colour, lightened where the window's button-face
// background is dark, so that the address stays readable.
QLabel* ContactLabel(QWidget* parent, const QString& text, QPoint place, QColor colour) {
    auto* label = new TLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     ReadableOn(colour, parent->palette().color(QPalette::Button)));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(place.x(), place.y(), label->sizeHint().width(), 13);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(TShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Memo1(UsageMemo(this)),
      Label1(ContactLabel(this, QString::fromUtf8(kAuthorEmail), {27, 200}, QColor(0, 128, 128))),
      Label2(ContactLabel(this, QString::fromUtf8(kAuthorWeb), {165, 200}, QColor(0, 0, 255))),
      shell_(shell) {
    setWindowTitle(QString::fromUtf8(kInstructionsTitle));
    ExposeAsWindow(this);
    // The text has no label of its own: screen readers name it after the window.
    Memo1->setAccessibleName(windowTitle());
    // No icon in the title bar, where the window manager draws a blank one.
    setWindowIcon(BlankIcon());
    setFont(WindowFont());
    // The labels size themselves to their text in the window's font.
    for (QLabel* label : {Label1, Label2}) label->resize(label->sizeHint().width(), 13);
    UseButtonFaceBackground(this);
    setFixedSize(kClientSize);
    // Closing the program's main window ends the program, shown or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    Memo1->setFocus();

    new TClickFilter(
        Memo1, [this] { Memo1Click(Memo1); }, Memo1->viewport());
    new TClickFilter(Label1, [this] { Label1Click(Label1); });
    new TClickFilter(Label2, [this] { Label2Click(Label2); });

    CentreOnScreen(this);
}

void TAboutBox::Label1Click(QObject*) {
    shell_.OpenAddress(this, QString::fromUtf8(kMailScheme) + Label1->text());
}

void TAboutBox::Memo1Click(QObject*) {
    close();
}

void TAboutBox::Label2Click(QObject*) {
    shell_.OpenAddress(this, Label2->text());
}
