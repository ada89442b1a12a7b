#include "DesktopShell.h"

#include <shellapi.h>

#include "MessageBoxes.h"
#include "WindowTexts.h"
#include "system/SystemCalls.h"
#include "system/WideText.h"

namespace {

// ShellExecuteW's result is a number dressed as a handle: above 32 for a
// request made, else one of its own error numbers, which GetLastError then
// holds as the system's.
bool Open(HWND owner, const std::wstring& file, DWORD& error) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWDEFAULT));
    if (result > 32) return true;
    error = ::GetLastError();
    // Its own numbers, where the system's is not set.
    if (error == ERROR_SUCCESS) {
        error = result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : static_cast<DWORD>(result);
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
