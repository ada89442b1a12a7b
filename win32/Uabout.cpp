/*
 * Builds and runs one popup window with an edit control and two clickable static labels. The
 * constructor creates the window hidden and without a size, adds the controls and then calls
 * Layout, which sizes everything for the resolution and runs again on WM_DPICHANGED. Messages to
 * the window reach Dispatch, while those to the memo pass through MemoProcedure first, since an
 * edit control does not hand its mouse clicks to its parent. Closing hides the window, and
 * hiddenWithOwner_ tells a hiding along with the main window from a closing, so that ShowWithOwner
 * undoes just the former.
 */
#include "Uabout.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "AuthorContact.h"
#include "DarkTitleBar.h"
#include "DesktopShell.h"
#include "MessageBoxes.h"
#include "WindowClass.h"
#include "WindowFonts.h"
#include "WindowText.h"
#include "WindowTexts.h"
#include "system/WideText.h"

TAboutBox* AboutBox = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"TAboutBox";
// The client area and the controls, at 96 dpi.
constexpr SIZE kClientSize{327, 215};
constexpr int kMemoHeight = 193;
constexpr POINT kLabel1At{27, 200};
constexpr POINT kLabel2At{165, 200};
constexpr int kLabelHeight = 13;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// The modal frame has the title bar show no icon.
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// The contact labels' colours: teal and blue.
constexpr COLORREF kLabel1Colour = RGB(0, 128, 128);
constexpr COLORREF kLabel2Colour = RGB(0, 0, 255);

std::wstring UsageText() {
    std::string text;
    for (std::string_view line : kUsageLines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return system_calls::WideFromUtf8(text);
}

HWND Child(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
           DWORD extended, int id) {
    // Made with no place or size, which Layout gives; for a child window the menu argument carries
    // the control ID.
    return ::CreateWindowExW(extended, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                             0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

int TextWidth(HWND control, HFONT font) {
    HDC context = ::GetDC(control);
    // A fresh device context has the system font selected, not the control's, so the font must go
    // in before measuring and the earlier one back before the release.
    const HGDIOBJ before = ::SelectObject(context, font);
    const std::wstring text = WideWindowText(control);
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(context, before);
    ::ReleaseDC(control, context);
    return size.cx;
}

}  // namespace

// CreateWindowExW runs ObjectProcedure before it returns, so handle_ is set by WM_NCCREATE, and
// Dispatch already gets messages while Memo1 and the labels are still null.
TAboutBox::TAboutBox(HWND owner, TDesktopShell& shell) : shell_(shell) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kClassName, ObjectProcedure<TAboutBox>);
    handle_ = ::CreateWindowExW(kExtendedStyle, kClassName,
                                system_calls::WideFromUtf8(kInstructionsTitle).c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, instance, this);
    // Enter makes a new line; the text wraps at the right edge, without
    // scroll bars.
    Memo1 = Child(handle_, WC_EDITW, UsageText(),
                  WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_LEFT,
                  WS_EX_CLIENTEDGE, 101);
    ::SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowSubclass(Memo1, MemoProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // Without SS_NOTIFY a static control reports no clicks; SS_NOPREFIX keeps an ampersand in the
    // address from turning into an underline.
    Label1 = Child(handle_, WC_STATICW, system_calls::WideFromUtf8(kAuthorEmail),
                   SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, 301);
    Label2 = Child(handle_, WC_STATICW, system_calls::WideFromUtf8(kAuthorWeb),
                   SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, 302);
    FollowSystemTitleBarTheme(handle_);
    Layout(::GetDpiForWindow(handle_));
}

TAboutBox::~TAboutBox() {
    // Windows destroys an owned window with its owner, so the handle may already be gone. The
    // fonts go after the window, whose controls use them.
    if (::IsWindow(handle_)) ::DestroyWindow(handle_);
    if (windowFont_ != nullptr) ::DeleteObject(windowFont_);
    if (memoFont_ != nullptr) ::DeleteObject(memoFont_);
}

void TAboutBox::Layout(UINT dpi) {
    // At 144 dpi the client area is 491 by 323, rounded from 490.5 and 322.5; the frame is then
    // added round it.
    RECT frame{0, 0, Scaled(kClientSize.cx, dpi), Scaled(kClientSize.cy, dpi)};
    ::AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExtendedStyle, dpi);
    ::SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT windowFont = CreateWindowFont(dpi);
    HFONT memoFont = CreateMemoFont(dpi);
    ::SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(memoFont), TRUE);
    // A narrow margin leaves room for twenty full-width characters a line.
    ::SendMessageW(Memo1, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(Scaled(1, dpi), Scaled(1, dpi)));
    ::MoveWindow(Memo1, 0, 0, Scaled(kClientSize.cx, dpi), Scaled(kMemoHeight, dpi), TRUE);
    for (const auto& [label, at] : {std::pair{Label1, kLabel1At}, std::pair{Label2, kLabel2At}}) {
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), TRUE);
        // As wide as its text, and as tall as the face's lines where they are
        // taller than the 13 pixels it was drawn for.
        HDC context = ::GetDC(label);
        const HGDIOBJ before = ::SelectObject(context, windowFont);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(context, &metrics);
        ::SelectObject(context, before);
        ::ReleaseDC(label, context);
        ::MoveWindow(label, Scaled(at.x, dpi), Scaled(at.y, dpi), TextWidth(label, windowFont),
                     std::max(Scaled(kLabelHeight, dpi), static_cast<int>(metrics.tmHeight)), TRUE);
    }
    // The old fonts go only now that the controls hold the new ones; at the first call both are
    // null.
    if (windowFont_ != nullptr) ::DeleteObject(windowFont_);
    if (memoFont_ != nullptr) ::DeleteObject(memoFont_);
    windowFont_ = windowFont;
    memoFont_ = memoFont;
}

bool TAboutBox::Shown() const {
    return ::IsWindowVisible(handle_) && !::IsIconic(handle_);
}

void TAboutBox::ShowInFront() {
    hiddenWithOwner_ = false;
    if (!placed_) {
        placed_ = true;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(
            ::MonitorFromWindow(::GetWindow(handle_, GW_OWNER), MONITOR_DEFAULTTOPRIMARY),
            &monitor);
        RECT frame{};
        ::GetWindowRect(handle_, &frame);
        const RECT& work = monitor.rcWork;
        // A frame 340 wide on a work area from 0 to 1920 starts at (1920 - 340) / 2 = 790. One
        // larger than the work area starts at its left and top edges, so the title bar stays
        // within reach.
        const LONG left =
            work.left + std::max(0L, (work.right - work.left - (frame.right - frame.left)) / 2);
        const LONG top =
            work.top + std::max(0L, (work.bottom - work.top - (frame.bottom - frame.top)) / 2);
        ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::ShowWindow(handle_, SW_SHOWNORMAL);
    ::SetWindowPos(handle_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(handle_);
    ::SetFocus(Memo1);
}

void TAboutBox::Close() {
    // Forgets an earlier hiding with the owner, or ShowWithOwner would bring back a closed window.
    hiddenWithOwner_ = false;
    ::ShowWindow(handle_, SW_HIDE);
}

void TAboutBox::HideWithOwner() {
    // A window already hidden leaves the mark as it is: a closed one stays closed, and a second
    // call does not lose the first.
    if (!::IsWindowVisible(handle_)) return;
    hiddenWithOwner_ = true;
    ::ShowWindow(handle_, SW_HIDE);
}

void TAboutBox::ShowWithOwner() {
    if (!hiddenWithOwner_) return;
    hiddenWithOwner_ = false;
    ::ShowWindow(handle_, SW_SHOWNA);
}

void TAboutBox::Label1Click(HWND) {
    shell_.OpenAddress(handle_, system_calls::WideFromUtf8(kMailScheme) + WideWindowText(Label1));
}

void TAboutBox::Memo1Click(HWND) {
    Close();
}

void TAboutBox::Label2Click(HWND) {
    shell_.OpenAddress(handle_, WideWindowText(Label2));
}

LRESULT CALLBACK TAboutBox::MemoProcedure(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TAboutBox*>(data);
    // A click is a press and a release both inside the memo, anywhere in it,
    // below its last line too.
    if (message == WM_LBUTTONDOWN) self->memoPressed_ = true;
    // A release without a press in the memo, as after dragging in from elsewhere, is no click.
    if (message == WM_LBUTTONUP && self->memoPressed_) {
        self->memoPressed_ = false;
        // The edit control finishes its own mouse handling before Memo1Click hides it.
        const LRESULT result = ::DefSubclassProc(memo, message, wParam, lParam);
        RECT client{};
        ::GetClientRect(memo, &client);
        // The edit control captures the mouse during a press, so a release outside it arrives here
        // too, with coordinates that may be negative; the signed macros keep them so.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (::PtInRect(&client, at)) {
            // Messages to the memo do not pass through ObjectProcedure and its catch, so this
            // procedure needs its own.
            try {
                self->Memo1Click(memo);
            } catch (...) {
                ShowEscapedException(self->handle_);
            }
        }
        return result;
    }
    return ::DefSubclassProc(memo, message, wParam, lParam);
}

LRESULT TAboutBox::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == STN_CLICKED) {
                HWND sender = reinterpret_cast<HWND>(lParam);
                if (sender == Label1) Label1Click(sender);
                if (sender == Label2) Label2Click(sender);
            }
            return 0;
        case WM_CTLCOLORSTATIC: {
            HWND control = reinterpret_cast<HWND>(lParam);
            if (control != Label1 && control != Label2) break;
            HDC context = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(context, control == Label1 ? kLabel1Colour : kLabel2Colour);
            ::SetBkColor(context, ::GetSysColor(COLOR_BTNFACE));
            // A system brush, which must not be deleted; it matches the class background, so the
            // labels show no box.
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            // A pointing hand over the contact labels.
            HWND over = reinterpret_cast<HWND>(wParam);
            if (over == Label1 || over == Label2) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                // TRUE stops the label from setting its own pointer afterwards.
                return TRUE;
            }
            break;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) ::SetFocus(Memo1);
            return 0;
        case WM_DPICHANGED: {
            // Layout changes the size and leaves the position alone; MoveToSuggestedPlace does the
            // reverse.
            Layout(HIWORD(wParam));
            MoveToSuggestedPlace(handle_, lParam);
            return 0;
        }
        case WM_SETTINGCHANGE:
            FollowSystemTitleBarTheme(handle_);
            break;
        case WM_CLOSE:
            // Not passed on, since the default handling would destroy the window with its
            // controls.
            Close();
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}
