#include "StartUp.h"

#include <cstdio>
#include <string>

#include "Application.h"
#include "ApplicationTitle.h"
#include "CommandLineFile.h"
#include "DesktopShell.h"
#include "DisplayCheck.h"
#include "EscapedError.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "Pictures.h"
#include "QtTranslations.h"
#include "SeparatorInEffect.h"
#include "SettingsChangeNotice.h"
#include "Uabout.h"
#include "kernels/Kernel.h"

namespace {

// SHULAN_KERNEL, where set, must name a kernel this processor has: the window
// never runs on another kernel than the one asked for. Otherwise the error
// box (and standard error, for a terminal) says why, and the program ends.
bool KernelChoiceUsable() {
    const kernels::TKernelChoice& choice = kernels::KernelChoice();
    if (choice.Kernel != nullptr) return true;
    std::fprintf(stderr, "shulan: %s\n", choice.Problem.c_str());
    ShowErrorBox(nullptr, ApplicationTitle(), QString::fromStdString(choice.Problem));
    return false;
}

}  // namespace

int RunProgram(int argc, char* argv[], const std::function<void()>& whenShown) {
    // Without a display Qt would abort; the command-line program still works.
    if (const std::string missing = PrepareDisplay(); !missing.empty()) {
        std::fprintf(stderr,
                     "shulan: cannot open the window: %s; `shulan-stats FILE` gives the same "
                     "results in a terminal\n",
                     missing.c_str());
        return 1;
    }
    // The separator and the shell outlive both windows, which hold on to them.
    TSeparatorInEffect separator;
    separator.Reread();
    TDesktopShell shell;
    TApplication application(argv[0]);
    InstallQtTranslations(application);
    try {
        TApplication::setApplicationName(QStringLiteral("shulan"));
        TApplication::setDesktopFileName(QStringLiteral("shulan"));
        TApplication::setWindowIcon(ProgramIcon());
        // Before any window, under the program's icon like every error box.
        if (!KernelChoiceUsable()) return 1;
        new TSettingsChangeNotice([&separator] { separator.Reread(); });
        // Form1 owns the instructions window from its creation on, so AboutBox
        // is made first, hidden, and handed to it.
        AboutBox = new TAboutBox(shell);
        Form1 = new TForm1(*AboutBox, separator, shell);
        // A file named on the command line ("Open with") fills the file box.
        if (const auto path = CommandLineFile(argc, argv)) Form1->ShowDataFile(*path);
        Form1->show();
        if (whenShown) whenShown();
        TApplication::exec();
    } catch (...) {
        ShowEscapedError();
    }
    delete Form1;  // and with it AboutBox
    Form1 = nullptr;
    AboutBox = nullptr;
    return 0;
}
