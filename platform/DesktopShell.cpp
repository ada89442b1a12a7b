#include "DesktopShell.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Hands a URL to the desktop's opener, which picks the user's default program
// for the file type or the scheme. This is what Qt's desktop services do on X11
// and Wayland desktops, made directly so that it works the same whatever the
// platform plugin; the program is started detached, with the URL as its one
// argument and no shell in between.
void OpenWithDesktop(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return;
    QProcess::startDetached(opener, {QString::fromLatin1(url.toEncoded())});
}

}  // namespace

void TDesktopShell::OpenDocument(QWidget*, const QString& path) {
    // A file URL, never the bare name: the handler then cannot read a name
    // such as "-x" or "--help" as an option of its own.
    OpenWithDesktop(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
}

void TDesktopShell::OpenAddress(QWidget*, const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) return;
    OpenWithDesktop(url);
}

void TDesktopShell::StartCalculator(QWidget*) {
    for (const QString& name : kCalculators) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) continue;
        QProcess::startDetached(found, {});
        return;
    }
}
