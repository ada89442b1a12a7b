#pragma once

#include <QList>
#include <QString>

#include "Shell.h"

// The shell requests handed to this desktop. A request whose program cannot be
// started (no xdg-open, no calculator on the PATH, a program that fails to
// start) is told in a stop box over `owner`, under its window's title, naming
// what could not be started and, for a program found that fails to start, the
// system's reason on a second line:
//   无法启动计算器 /usr/bin/xcalc。
//   No such file or directory
// What the started program does later is its own.
// No request goes through a shell command line, and nothing handed over can be
// read as an option or a command.
class TDesktopShell final : public TShell {
  public:
    // The document goes to xdg-open (as Qt's desktop services do) as an
    // absolute file URL:
    //   "data 1.txt" in /home/u  ->  file:///home/u/data%201.txt
    //   "-rf"        in /home/u  ->  file:///home/u/-rf
    void OpenDocument(QWidget* owner, const QString& path) override;

    // A text that is not an address with a scheme is not handed on: the box
    // says so.
    void OpenAddress(QWidget* owner, const QString& address) override;

    // The first of kCalculators found on the PATH, detached and without
    // arguments; with none installed, the box names those looked for.
    void StartCalculator(QWidget* owner) override;

    // The calculators looked for on the PATH, in this order.
    static inline const QList<QString> kCalculators = {
        QStringLiteral("gnome-calculator"),
        QStringLiteral("kcalc"),
        QStringLiteral("qalculate-qt"),
        QStringLiteral("qalculate-gtk"),
        QStringLiteral("galculator"),
        QStringLiteral("mate-calc"),
        QStringLiteral("xcalc"),
    };
};
