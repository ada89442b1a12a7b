#pragma once

#include <QString>

class QWidget;

// The application's message boxes. Each is application-modal: while it is
// shown, no window of the program takes input, and it returns when dismissed.
// Their buttons are labelled in the language of the window texts.

// The text of the error box for an error message: the message with a full stop
// appended, unless it is empty or already ends in a character no greater than
// '.' (such as '.', '!' or a blank), which is taken as its own ending.
//   "File not found"  -> "File not found."
//   "Out of memory!"  -> "Out of memory!"
//   "3.5"             -> "3.5."
//   ""                -> ""
QString ErrorBoxText(const QString& message);

// Shows the error box: ErrorBoxText(message) under `caption`, with the stop
// icon and a single OK button, owned by the active window of the program. When
// none of its windows is active (an error while the file manager holds the
// focus during a drop, say), it is owned by `mainWindow`, if that is shown:
// an unowned box would open in the normal layer, below an always-on-top main
// window that it blocks, and the program would look hung.
void ShowErrorBox(QWidget* mainWindow, const QString& caption, const QString& message);

// Shows `text` under `caption` with the stop icon and a single OK button, owned
// by `owner`: a failure that the user has to know of, such as a program that
// could not be started.
void ShowStopBox(QWidget* owner, const QString& caption, const QString& text);

// Asks a question with OK and Cancel, OK the default, and no icon; true when the
// answer is OK. Escape and the box's close button answer Cancel.
bool AskOkCancel(QWidget* owner, const QString& caption, const QString& text);
