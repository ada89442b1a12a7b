#include "DesktopShell.h"

#include <shellapi.h>

#include "MessageBoxes.h"
#include "WindowTexts.h"
#include "system/SystemCalls.h"
#include "system/WideText.h"

namespace {

// ShellExecuteW's result is a number dressed as a handle: above 32 for a
// request made, else the reason, either a system error number (2, 3, 5, 8,
// 11) or one of the shell's own, given here as the system's nearest, whose
// words Windows has.
bool Open(HWND owner, const std::wstring& file, DWORD& error) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWDEFAULT));
    if (result > 32) return true;
    switch (result) {
        case 0:
            error = ERROR_NOT_ENOUGH_MEMORY;
            break;
        case SE_ERR_SHARE:
            error = ERROR_SHARING_VIOLATION;
            break;
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC:
            error = ERROR_NO_ASSOCIATION;
            break;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY:
            error = ERROR_DDE_FAIL;
            break;
        case SE_ERR_DLLNOTFOUND:
            error = ERROR_DLL_NOT_FOUND;
            break;
        default:
            error = static_cast<DWORD>(result);
            break;
    }
    return false;
}

std::string Reason(DWORD error) {
    return system_calls::ErrorText(static_cast<int>(error));
}

}  // namespace

void TDesktopShell::OpenDocument(HWND owner, const std::wstring& path) {
    DWORD error = 0;
    if (Open(owner, path, error)) return;
    ShowErrorBox(owner, ShellRefusedText(system_calls::Utf8FromWide(path), Reason(error)));
}

void TDesktopShell::OpenAddress(HWND owner, const std::wstring& address) {
    OpenDocument(owner, address);
}

void TDesktopShell::StartCalculator(HWND owner) {
    DWORD error = 0;
    if (Open(owner, L"calc.exe", error)) return;
    ShowErrorBox(owner, CalculatorFailedText("calc.exe", Reason(error)));
}
