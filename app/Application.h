#pragma once

#include <QApplication>

// The program name alone, as the command line handed to Qt. It is a base of
// TApplication, so that it exists before QApplication, which keeps references
// to it.
struct TProgramNameOnly {
    explicit TProgramNameOnly(char* programName) : argv{programName, nullptr} {}
    int argc = 1;
    char* argv[2];
};

// The application object. An exception that escapes the handling of an event is
// shown in the error box and the program goes on with the next event: Qt's event
// loop must never see an exception pass through it.
class TApplication final : private TProgramNameOnly, public QApplication {
  public:
    // The command line is not Qt's: only the program name is passed on, so that
    // Qt acts on none of it (no -platform, no -style, no file name).
    explicit TApplication(char* programName);

    bool notify(QObject* receiver, QEvent* event) override;
};
