// 数览's window program on Windows: the main window and the instructions
// window, the decimal separator of the user's regional settings, and the
// message loop until the main window closes. The exit status is 0.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "DesktopShell.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "MessageLoop.h"
#include "SeparatorInEffect.h"
#include "Uabout.h"

namespace {

// `shulan.exe FILE`, as Explorer starts it when a file is opened with it:
// FILE, else nothing.
std::wstring FileOnCommandLine() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring file = arguments != nullptr && count > 1 ? arguments[1] : L"";
    ::LocalFree(arguments);
    return file;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        // Before any window exists; again on each settings-change notice.
        TSeparatorInEffect separator;
        separator.Reread();
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                            ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);

        TDesktopShell shell;
        TForm1 form1(separator, shell);
        Form1 = &form1;
        TAboutBox aboutBox(form1.Handle(), shell);
        AboutBox = &aboutBox;
        form1.SetInstructions(aboutBox);
        const std::wstring file = FileOnCommandLine();
        if (!file.empty()) form1.ShowDataFile(file);

        form1.Show();
        RunMessageLoop();
        AboutBox = nullptr;
        Form1 = nullptr;
    } catch (...) {
        ShowEscapedException(nullptr);
    }
    return 0;
}
