#include "DarkTitleBar.h"

#include <dwmapi.h>

namespace {

// Windows 10 20H1 and later; older headers lack the name.
constexpr DWORD kUseImmersiveDarkMode = 20;

bool AppsUseDarkMode() {
    DWORD light = 1;
    DWORD size = sizeof light;
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return status == ERROR_SUCCESS && light == 0;
}

}  // namespace

void FollowSystemTitleBarTheme(HWND window) {
    const BOOL dark = AppsUseDarkMode() ? TRUE : FALSE;
    // Refused by systems before the attribute existed: their title bars stay as
    // they are.
    ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
}
