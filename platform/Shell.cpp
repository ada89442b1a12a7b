#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "ShellRecorder.h"

namespace {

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
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
}

void ShellOpenAddress(QWidget* owner, const QString& address) {
    if (Recorded(owner, srAddress, address)) return;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) return;
    QDesktopServices::openUrl(url);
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
