#include "StartUp.h"

#include <cstdio>
#include <string>

#include "Application.h"
#include "CommandLineFile.h"
#include "DesktopShell.h"
#include "DisplayCheck.h"
#include "EscapedError.h"
#include "Form1.h"
#include "Pictures.h"
#include "QtTranslations.h"
#include "SeparatorInEffect.h"
#include "SettingsChangeNotice.h"
#include "Uabout.h"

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
        new TSettingsChangeNotice([&separator] { separator.Reread(); });
        // Form1 owns the instructions window from its creation on, so AboutBox
        // is made first, hidden, and handed to it.
        AboutBox = new TAboutBox(shell);
        Form1 = new TForm1(*AboutBox, separator, shell);
        ShowCommandLineFile(*Form1, argc, argv);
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
