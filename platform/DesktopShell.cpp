#include "DesktopShell.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "MessageBoxes.h"
#include "WindowTexts.h"

namespace {

// The box that tells of a request that could not be made, as the shell of a
// desktop tells of a program it cannot start: over the window that asked, under
// its title.
void SayCannotStart(QWidget* owner, const QString& text) {
    const QString caption = owner != nullptr ? owner->window()->windowTitle()
                                             : QGuiApplication::applicationDisplayName();
    ShowStopBox(owner, caption, text);
}

// Starts `program` detached, with no shell in between. Returns what stopped
// it when it cannot start, as the system words it; empty when it started.
//   a script whose interpreter is missing -> "No such file or directory"
QString StartDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) return {};
    // Qt puts the failed call before the system's reason ("execv: No such file
    // or directory"); the call's name tells the user nothing.
    static const QRegularExpression call(QStringLiteral("^\\w+: "));
    QString reason = process.errorString().remove(call);
    return reason.isEmpty() ? QStringLiteral("?") : reason;
}

// Hands a URL to the desktop's opener, which picks the user's default program
// for the file type or the scheme. This is what Qt's desktop services do on X11
// and Wayland desktops, made directly so that it works the same whatever the
// platform plugin; the program is started detached, with the URL as its one
// argument and no shell in between. `shown` is what the user asked to open,
// as the box names it when the opener is missing or cannot start.
void OpenWithDesktop(QWidget* owner, const QUrl& url, const QString& shown) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        SayCannotStart(owner,
                       QString::fromStdString(OpenerMissingText(shown.toStdString(), "xdg-open")));
        return;
    }
    const QString failure = StartDetached(opener, {QString::fromLatin1(url.toEncoded())});
    if (!failure.isEmpty()) {
        SayCannotStart(owner,
                       QString::fromStdString(OpenerFailedText(
                           shown.toStdString(), opener.toStdString(), failure.toStdString())));
    }
}

}  // namespace

void TDesktopShell::OpenDocument(QWidget* owner, const QString& path) {
    // A file URL, never the bare name: the handler then cannot read a name
    // such as "-x" or "--help" as an option of its own.
    OpenWithDesktop(owner, QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)), path);
}

void TDesktopShell::OpenAddress(QWidget* owner, const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) {
        SayCannotStart(owner, QString::fromStdString(NotAnAddressText(address.toStdString())));
        return;
    }
    OpenWithDesktop(owner, url, address);
}

void TDesktopShell::StartCalculator(QWidget* owner) {
    for (const QString& name : kCalculators) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) continue;
        const QString failure = StartDetached(found, {});
        if (!failure.isEmpty()) {
            SayCannotStart(owner, QString::fromStdString(CalculatorFailedText(
                                      found.toStdString(), failure.toStdString())));
        }
        return;
    }
    SayCannotStart(owner, QString::fromStdString(
                              CalculatorsMissingText(kCalculators.join(u'、').toStdString())));
}
