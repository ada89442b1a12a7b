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
        SayCannotStart(owner, QStringLiteral("无法打开“%1”：找不到 xdg-open。").arg(shown));
        return;
    }
    const QString failure = StartDetached(opener, {QString::fromLatin1(url.toEncoded())});
    if (!failure.isEmpty()) {
        SayCannotStart(
            owner, QStringLiteral("无法打开“%1”：%2 无法启动。\n%3").arg(shown, opener, failure));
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
        SayCannotStart(owner, QStringLiteral("无法打开“%1”：这不是网址。").arg(address));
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
            SayCannotStart(owner, QStringLiteral("无法启动计算器 %1。\n%2").arg(found, failure));
        }
        return;
    }
    SayCannotStart(
        owner,
        QStringLiteral("找不到计算器。已在 PATH 中查找：%1。").arg(kCalculators.join(u'、')));
}
