/*
 * Reads and writes window texts as UTF-16, converting from and to the program's UTF-8, and scales
 * lengths.
 */
#include "WindowText.h"

#include "system/WideText.h"

std::wstring WideWindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // One more for the ending null that GetWindowTextW writes; the resize to the copied count
    // drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string WindowText(HWND window) {
    return system_calls::Utf8FromWide(WideWindowText(window));
}

void SetControlText(HWND window, std::string_view text) {
    ::SetWindowTextW(window, system_calls::WideFromUtf8(text).c_str());
}

int Scaled(int length, UINT dpi) {
    return ::MulDiv(length, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}
