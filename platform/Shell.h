#pragma once

#include <QList>
#include <QString>

class QWidget;

// The desktop shell's "open" request, made and forgotten: nothing is returned,
// nothing waits for the program that it starts, and a request that the desktop
// cannot serve shows nothing. No request goes through a shell command line, and
// nothing handed over can be read as an option or a command.

// Opens a document with the desktop's default application for its type
// (through xdg-open, as Qt's desktop services do). A relative path is taken
// from the current directory; the document is handed over as an absolute file
// URL.
//   "data 1.txt" in /home/u  ->  file:///home/u/data%201.txt
//   "-rf"        in /home/u  ->  file:///home/u/-rf
void ShellOpenDocument(QWidget* owner, const QString& path);

// Opens an address with the desktop's handler for its scheme: "mailto:" goes to
// the mail program, "http:" and "https:" to the web browser. A text that is not
// an address with a scheme is not handed on.
void ShellOpenAddress(QWidget* owner, const QString& address);

// Starts a program by its well-known name, detached and without arguments.
// "calc.exe" is the desktop's calculator: the first of the common calculators
// found on the PATH (kShellCalculators). Any other name, or no calculator
// installed, starts nothing.
void ShellRunProgram(QWidget* owner, const QString& program);

// The calculators looked for on the PATH, in this order.
inline const QList<QString> kShellCalculators = {
    QStringLiteral("gnome-calculator"),
    QStringLiteral("kcalc"),
    QStringLiteral("qalculate-qt"),
    QStringLiteral("qalculate-gtk"),
    QStringLiteral("galculator"),
    QStringLiteral("mate-calc"),
    QStringLiteral("xcalc"),
};
