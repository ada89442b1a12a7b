#include "StartUp.h"

#include "Application.h"
#include "DesktopShell.h"
#include "EscapedError.h"
#include "Form1.h"
#include "Pictures.h"
#include "SeparatorInEffect.h"
#include "SettingsChangeNotice.h"
#include "Uabout.h"

int RunProgram(char* programName, const std::function<void()>& whenShown) {
    // The separator and the shell outlive both windows, which hold on to them.
    TSeparatorInEffect separator;
    separator.Reread();
    TDesktopShell shell;
    TApplication application(programName);
    try {
        TApplication::setApplicationName(QStringLiteral("shulan"));
        TApplication::setDesktopFileName(QStringLiteral("shulan"));
        TApplication::setWindowIcon(ProgramIcon());
        new TSettingsChangeNotice([&separator] { separator.Reread(); });
        // Form1 owns the instructions window from its creation on, so AboutBox
        // is made first, hidden, and handed to it.
        AboutBox = new TAboutBox(shell);
        Form1 = new TForm1(*AboutBox, separator, shell);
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
