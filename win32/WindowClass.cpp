/*
 * Registers a window class with Windows the first time its name is asked for, and moves a window
 * to a place that Windows suggests.
 */
#include "WindowClass.h"

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // A class already registered stays as it is, so a second call with another `procedure` changes
    // nothing.
    if (::GetClassInfoExW(instance, name, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

void MoveToSuggestedPlace(HWND window, LPARAM suggested) {
    const RECT* place = reinterpret_cast<const RECT*>(suggested);
    ::SetWindowPos(window, nullptr, place->left, place->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
