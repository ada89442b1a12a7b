#pragma once

class QString;
class QWidget;

// The desktop shell's "open" requests, as the windows make them: made and
// forgotten, nothing returned, nothing waited for. A request that cannot start
// its program is told to the user by the shell itself, in a box over `owner`,
// as a desktop's shell does; the window goes on either way. A window gets the shell it
// uses through its constructor: the desktop's (TDesktopShell) in the program, a
// recording one in tests.
class TShell {
  public:
    virtual ~TShell() = default;

    // Opens a document with the desktop's default application for its type. A
    // relative path is taken from the current directory.
    virtual void OpenDocument(QWidget* owner, const QString& path) = 0;

    // Opens an address with the desktop's handler for its scheme: "mailto:" goes
    // to the mail program, "http:" and "https:" to the web browser.
    virtual void OpenAddress(QWidget* owner, const QString& address) = 0;

    // Starts the desktop's calculator.
    virtual void StartCalculator(QWidget* owner) = 0;
};
