#pragma once

#include <windows.h>

#include "MessageBoxes.h"

// The window classes of the program's own windows, each of whose windows is
// an object of one C++ class.

// Registers the class `name` once per program: the button face behind its
// windows, the arrow pointer over them, `procedure` for their messages.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

// The procedure of a class whose windows are objects of TWindow, handed over
// as CreateWindowExW's last argument. From WM_NCCREATE on, the object knows
// its window (`handle_`) and has every message at TWindow::Dispatch; before
// that, Windows' default handling has them. An exception from Dispatch is
// shown in the error box and never let through Windows' own frames: the
// program goes on. TWindow befriends this function.
template <class TWindow>
LRESULT CALLBACK ObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->handle_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->Dispatch(message, wParam, lParam);
    } catch (...) {
        ShowEscapedException(window);
        return 0;
    }
}

// Moves `window` to the place that WM_DPICHANGED suggests (its `lParam`), at
// the size it already has for the new resolution.
void MoveToSuggestedPlace(HWND window, LPARAM suggested);
