// Start-up with a SHULAN_KERNEL that names no kernel: the error box, under
// the application's title, names the variable and the kernels this processor
// has; no window is shown, and RunProgram returns 1.
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "ApplicationTitle.h"
#include "Form1.h"
#include "ModalAnswerer.h"
#include "StartUp.h"
#include "kernels/Kernel.h"

namespace {

// What the answered box showed, kept beyond the application object.
struct TBoxSeen {
    bool Answered = false;
    QString Title;
    QString Text;
    int IconKind = 0;
};
TBoxSeen seen;
TModalAnswerer* answerer = nullptr;

void KeepWhatTheBoxShowed() {
    seen = {answerer->Answered(), answerer->Title, answerer->Text, answerer->IconKind};
    delete answerer;
    answerer = nullptr;
}

// Start-up shows the box before any window: the answerer waits for it from
// the moment the application object exists.
void AnswerTheFirstBox() {
    answerer = new TModalAnswerer(TModalAnswerer::PressOk());
    qAddPostRoutine(KeepWhatTheBoxShowed);
}

int failures = 0;

void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "FAIL: %s\n", what);
    ++failures;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(AnswerTheFirstBox)

int main(int, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SHULAN_KERNEL", "no-such-kernel");
    bool windowShown = false;
    // Should the window come up after all, it is closed at once.
    // The program's name alone: no file to fill the file box with.
    const int status = RunProgram(1, argv, [&windowShown] {
        windowShown = true;
        QTimer::singleShot(0, [] { Form1->close(); });
    });
    Expect(status == 1, "RunProgram returns 1");
    Expect(!windowShown, "no window is shown");
    Expect(seen.Answered, "the error box is shown");
    Expect(seen.Title == ApplicationTitle(), "the box has the application's title");
    Expect(seen.IconKind == QMessageBox::Critical, "the box has the error icon");
    Expect(seen.Text.startsWith(QStringLiteral("SHULAN_KERNEL=no-such-kernel: ")),
           "the box names the variable and its value");
    for (const kernels::TKernel* kernel : kernels::KnownKernels()) {
        const bool named = seen.Text.contains(QString::fromLatin1(kernel->Name));
        Expect(named == kernel->Available(),
               "the box names exactly the kernels this processor has");
    }
    if (failures != 0) std::fprintf(stderr, "box text: %s\n", qPrintable(seen.Text));
    return failures == 0 ? 0 : 1;
}
