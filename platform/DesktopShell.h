#pragma once

#include <QList>
#include <QString>

#include "Shell.h"

// The shell requests handed to this desktop. A request that the desktop cannot
// serve shows nothing. No request goes through a shell command line, and
// nothing handed over can be read as an option or a command.
class TDesktopShell final : public TShell {
  public:
    // The document goes to xdg-open (as Qt's desktop services do) as an
    // absolute file URL:
    //   "data 1.txt" in /home/u  ->  file:///home/u/data%201.txt
    //   "-rf"        in /home/u  ->  file:///home/u/-rf
    void OpenDocument(QWidget* owner, const QString& path) override;

    // A text that is not an address with a scheme is not handed on.
    void OpenAddress(QWidget* owner, const QString& address) override;

    // The first of kCalculators found on the PATH, detached and without
    // arguments; none installed starts nothing.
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
