#include "Shell.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "ShellRecorder.h"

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

bool Recorded(QWidget* owner, TShellRoute route, const QString& file) {
    TShellRecorder* recorder = TShellRecorder::Active();
    if (recorder == nullptr) return false;
    recorder->Record({owner, route, file});
    return true;
}

}  // namespace

void ShellOpenDocument(QWidget* owner, const QString& path) {
    if (Recorded(owner, srDocument, path)) return;
    // A file URL, never the bare name: the handler then cannot read a name
    // such as "-x" or "--help" as an option of its own.
    OpenWithDesktop(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
}

void ShellOpenAddress(QWidget* owner, const QString& address) {
    if (Recorded(owner, srAddress, address)) return;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) return;
    OpenWithDesktop(url);
}

void ShellRunProgram(QWidget* owner, const QString& program) {
    if (Recorded(owner, srProgram, program)) return;
    if (program != QStringLiteral("calc.exe")) return;
    for (const QString& name : kShellCalculators) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) continue;
        QProcess::startDetached(found, {});
        return;
    }
}
