/*
 * Shows how far reading a file has come, in a small window over its owner with a bar, a percentage
 * and a cancel button. The constructor builds, lays out, centres and shows it; after that,
 * ShowBytesRead moves the bar and the destructor takes the window down. Without a file size the
 * bar runs as a marquee and reported bytes change nothing. The cancel button and the close box
 * only call the callback, so the window stays up until its object is destroyed.
 */
#include "RunProgress.h"

#include <commctrl.h>

#include <string>

#include "DarkTitleBar.h"
#include "ProgressRules.h"
#include "WindowClass.h"
#include "WindowFonts.h"
#include "WindowText.h"
#include "WindowTexts.h"
#include "system/WideText.h"

namespace {

constexpr wchar_t kClassName[] = L"TRunProgress";
// The client area and the controls, at 96 dpi.
constexpr SIZE kClientSize{280, 72};
constexpr RECT kName{10, 13, 40, 31};
constexpr RECT kBar{44, 12, 220, 30};
constexpr RECT kPercent{226, 13, 270, 31};
constexpr RECT kCancel{190, 40, 270, 64};

void Place(HWND control, const RECT& at, UINT dpi) {
    ::MoveWindow(control, Scaled(at.left, dpi), Scaled(at.top, dpi),
                 Scaled(at.right - at.left, dpi), Scaled(at.bottom - at.top, dpi), TRUE);
}

}  // namespace

TRunProgress::TRunProgress(std::optional<std::uint64_t> fileSize, HWND owner,
                           std::function<void()> cancel)
    : fileSize_(fileSize), cancel_(std::move(cancel)) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kClassName, ObjectProcedure<TRunProgress>);
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD extended = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    // Created with no size, because the resolution is known only once the window exists; Layout
    // then sizes it and its controls.
    handle_ =
        ::CreateWindowExW(extended, kClassName, system_calls::WideFromUtf8(kProgressTitle).c_str(),
                          style, 0, 0, 0, 0, owner, nullptr, instance, this);
    name_ = ::CreateWindowExW(0, WC_STATICW, system_calls::WideFromUtf8(kProgressBarName).c_str(),
                              WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, handle_, nullptr,
                              instance, nullptr);
    bar_ = ::CreateWindowExW(0, PROGRESS_CLASSW, nullptr,
                             WS_CHILD | WS_VISIBLE | (fileSize_ ? 0 : PBS_MARQUEE), 0, 0, 0, 0,
                             handle_, nullptr, instance, nullptr);
    percent_ = ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0,
                                 handle_, nullptr, instance, nullptr);
    // IDCANCEL is also the command that IsDialogMessageW sends for Escape, so the key and the
    // button share one path in Dispatch.
    cancelButton_ = ::CreateWindowExW(
        0, WC_BUTTONW, system_calls::WideFromUtf8(kCancelCaption).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, handle_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), instance, nullptr);
    if (fileSize_) {
        ::SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
    } else {
        ::SendMessageW(bar_, PBM_SETMARQUEE, TRUE, 30);
    }
    FollowSystemTitleBarTheme(handle_);

    const UINT dpi = ::GetDpiForWindow(handle_);
    Layout(dpi);
    // Centred over the owner.
    RECT over{};
    ::GetWindowRect(owner, &over);
    // Measured after Layout, which gives the frame its real size. An owner spanning 100 to 500 and
    // a width of 300 put the left edge at 150.
    RECT frame{};
    ::GetWindowRect(handle_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(handle_, nullptr, (over.left + over.right - width) / 2,
                   (over.top + over.bottom - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Sets 0% before the window first appears.
    ShowBytesRead(0);
    ::ShowWindow(handle_, SW_SHOW);
    ::SetFocus(cancelButton_);
}

TRunProgress::~TRunProgress() {
    // Destroys the child controls too, so the font is no longer in use when it is deleted.
    if (handle_ != nullptr) ::DestroyWindow(handle_);
    if (font_ != nullptr) ::DeleteObject(font_);
}

void TRunProgress::Layout(UINT dpi) {
    // Starts as the client area; the adjustment moves left and top below zero to add the frame,
    // hence the subtractions for width and height.
    RECT frame{0, 0, Scaled(kClientSize.cx, dpi), Scaled(kClientSize.cy, dpi)};
    ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_STYLE)),
                               FALSE, static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_EXSTYLE)),
                               dpi);
    ::SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT font = CreateWindowFont(dpi);
    // The bar is left out, as it shows no text.
    for (HWND control : {name_, percent_, cancelButton_}) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // The former font goes only now that the controls have the new one; on the first layout there
    // is none.
    if (font_ != nullptr) ::DeleteObject(font_);
    font_ = font;
    Place(name_, kName, dpi);
    Place(bar_, kBar, dpi);
    Place(percent_, kPercent, dpi);
    Place(cancelButton_, kCancel, dpi);
}

void TRunProgress::ShowBytesRead(std::uint64_t bytesRead) {
    // With no size there is no percentage, and the label stays blank.
    if (!fileSize_) return;
    const int percent = PercentRead(bytesRead, *fileSize_);
    ::SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    ::SetWindowTextW(percent_, (std::to_wstring(percent) + L"%").c_str());
}

LRESULT TRunProgress::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) cancel_();
            return 0;
        // Dialog key handling asks this for the default button; the answer makes Return press
        // Cancel.
        case DM_GETDEFID:
            return MAKELRESULT(IDCANCEL, DC_HASDEFID);
        // Returning 0 keeps the default handling from destroying the window while its object still
        // uses it.
        case WM_CLOSE:
            cancel_();
            return 0;
        case WM_DPICHANGED: {
            // The high word is the new resolution. Layout keeps the position, and the move to the
            // place Windows suggests follows.
            Layout(HIWORD(wParam));
            MoveToSuggestedPlace(handle_, lParam);
            return 0;
        }
        case WM_SETTINGCHANGE:
            FollowSystemTitleBarTheme(handle_);
            break;
        default:
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}
