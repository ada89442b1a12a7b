#include "Application.h"
#include "EscapedError.h"
#include "Form1.h"
#include "Pictures.h"
#include "SeparatorInEffect.h"
#include "SettingsChangeNotice.h"
#include "Uabout.h"

// Starts the program: the separator first, then the main window and the hidden
// instructions window, then the event loop until the main window is closed. The
// command line is ignored and the exit status is always 0. An error escaping
// start-up is shown in the error box and ends the program.
int main(int, char* argv[]) {
    RereadSeparatorInEffect();
    TApplication application(argv[0]);
    try {
        TApplication::setApplicationName(QStringLiteral("shulan"));
        TApplication::setDesktopFileName(QStringLiteral("shulan"));
        TApplication::setWindowIcon(ProgramIcon());
        new TSettingsChangeNotice(&RereadSeparatorInEffect);
        Form1 = new TForm1();
        AboutBox = new TAboutBox(Form1);
        Form1->show();
        TApplication::exec();
    } catch (...) {
        ShowEscapedError();
    }
    delete AboutBox;
    delete Form1;
    return 0;
}
