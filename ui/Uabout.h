#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class TShell;

// The instructions window: the usage text in Memo1, and the author's e-mail
// address (Label1) and web page (Label2), which a click hands to the desktop.
// A click in the text hides the window; closing it in any way only hides it, so
// the text typed into it and its position last as long as the program.
class TAboutBox final : public QWidget {
    Q_OBJECT

  public:
    // `shell` takes the author's addresses when they are clicked.
    explicit TAboutBox(TShell& shell, QWidget* parent = nullptr);

    QTextEdit* const Memo1;  // the usage text, plain text only
    QLabel* const Label1;    // the author's e-mail address
    QLabel* const Label2;    // the author's web page

    void Label1Click(QObject* sender);
    void Memo1Click(QObject* sender);
    void Label2Click(QObject* sender);

  private:
    TShell& shell_;
};

// The instructions window, created hidden at start-up and living as long as the
// program.
extern TAboutBox* AboutBox;
