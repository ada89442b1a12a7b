#include "Uabout.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

#include "AuthorContact.h"
#include "ClickFilter.h"
#include "Shell.h"
#include "WindowFonts.h"
#include "WindowPlacement.h"

TAboutBox* AboutBox = nullptr;

namespace {

constexpr QSize kClientSize(327, 215);

// The colons are full-width, as are the comma in the fifth line and the comma
// and full stop that end the seventh and eighth.
QString UsageText() {
    return QStringList{
        QStringLiteral("目的：省却手工敲计算器来统计"),
        QStringLiteral("用法：把将要统计的数据按下列规定存为一个"),
        QStringLiteral("文件："),
        QStringLiteral("合法：12.34 12.789等"),
        QStringLiteral("非法：12.34e-3，12,789等"),
        QString(),
        QStringLiteral("如出错，将有个询问对话框，如果选择确定，"),
        QStringLiteral("那么将用系统默认的关联程序查看这个文件。"),
        QString(),
        QStringLiteral("茴砚生"),
        QStringLiteral("2002-11-21"),
    }
        .join(u'\n');
}

QPlainTextEdit* UsageMemo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(UsageText(), parent);
    memo->setGeometry(0, 0, kClientSize.width(), 193);
    memo->setFont(MemoFont());
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A narrow margin, as a plain edit box has, leaves room for twenty full-width
    // characters in a line, so that the whole text shows without scrolling.
    memo->document()->setDocumentMargin(1);
    return memo;
}

QLabel* ContactLabel(QWidget* parent, const QString& text, QPoint place, QColor colour) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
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
    setWindowTitle(QStringLiteral("用法说明"));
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
    shell_.OpenAddress(this, QStringLiteral("mailto:") + Label1->text());
}

void TAboutBox::Memo1Click(QObject*) {
    close();
}

void TAboutBox::Label2Click(QObject*) {
    shell_.OpenAddress(this, Label2->text());
}
