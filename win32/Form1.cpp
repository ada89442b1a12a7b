#include "Form1.h"

#include <commctrl.h>
#include <shellapi.h>

#include <iterator>

#include "BackgroundRun.h"
#include "BoxTextFit.h"
#include "DarkTitleBar.h"
#include "DesktopShell.h"
#include "FileDrop.h"
#include "MessageBoxes.h"
#include "Pictures.h"
#include "Resources.h"
#include "SeparatorInEffect.h"
#include "Uabout.h"
#include "WindowClass.h"
#include "WindowFonts.h"
#include "WindowText.h"
#include "WindowTexts.h"
#include "system/SystemCalls.h"
#include "system/WideText.h"

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
// The client area, at 96 dpi: the bounding box of the controls.
constexpr SIZE kClientSize{198, 173};
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

enum TKind { kLabel, kEditable, kReadOnly, kButton };

// The controls in the order they are created, which is their order among the
// window's children: each label just before its box, the boxes in Tab order,
// then the buttons. Places at 96 dpi.
struct TControl {
    HWND TForm1::*Member;
    int Id;
    TKind Kind;
    const char* Text;
    RECT Place;  // left, top, right, bottom
    const char* Picture;
};

constexpr TControl kControls[] = {
    {&TForm1::Label1, 301, kLabel, "文件", {1, 2, 32, 15}, nullptr},
    {&TForm1::Edit1, 101, kEditable, "", {34, 0, 131, 21}, nullptr},
    {&TForm1::Label2, 302, kLabel, "总值", {0, 32, 31, 45}, nullptr},
    {&TForm1::Edit2, 102, kReadOnly, "", {34, 30, 131, 51}, nullptr},
    {&TForm1::Label3, 303, kLabel, "均值", {0, 64, 31, 77}, nullptr},
    {&TForm1::Edit3, 103, kReadOnly, "", {34, 60, 131, 81}, nullptr},
    {&TForm1::Label4, 304, kLabel, "个数", {0, 152, 31, 165}, nullptr},
    {&TForm1::Edit4, 104, kReadOnly, "", {34, 152, 131, 173}, nullptr},
    {&TForm1::Label5, 305, kLabel, "最大", {0, 96, 31, 109}, nullptr},
    {&TForm1::Edit5, 105, kReadOnly, "", {34, 91, 131, 112}, nullptr},
    {&TForm1::Label6, 306, kLabel, "最小", {0, 123, 31, 136}, nullptr},
    {&TForm1::Edit6, 106, kReadOnly, "", {34, 121, 131, 142}, nullptr},
    {&TForm1::BitBtn1, 201, kButton, "浏览", {138, 0, 198, 26}, "browse"},
    {&TForm1::BitBtn2, 202, kButton, "执行", {138, 37, 198, 62}, "execute"},
    {&TForm1::BitBtn3, 203, kButton, "计算器", {138, 74, 198, 99}, "calculator"},
    {&TForm1::BitBtn4, 204, kButton, "说明", {138, 111, 198, 136}, "instructions"},
    {&TForm1::BitBtn5, 205, kButton, "关闭", {138, 148, 198, 173}, "close"},
};

// The result boxes' colours: blue on silver.
constexpr COLORREF kBoxText = RGB(0, 0, 255);
constexpr COLORREF kBoxBackground = RGB(192, 192, 192);

HWND CreateControl(HWND parent, const TControl& control) {
    const wchar_t* className = WC_STATICW;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extended = 0;
    switch (control.Kind) {
        case kLabel:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case kEditable:
        case kReadOnly:
            className = WC_EDITW;
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL |
                     (control.Kind == kReadOnly ? ES_READONLY : 0);
            extended = WS_EX_CLIENTEDGE;
            break;
        case kButton:
            className = WC_BUTTONW;
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
    }
    HWND handle = ::CreateWindowExW(
        extended, className, system_calls::WideFromUtf8(control.Text).c_str(), style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)),
        ::GetModuleHandleW(nullptr), nullptr);
    // No length limit of the box's own.
    if (control.Kind == kEditable || control.Kind == kReadOnly)
        ::SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    return handle;
}

HICON ProgramIcon(int metric, UINT dpi) {
    const int side = ::GetSystemMetricsForDpi(metric, dpi);
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                           MAKEINTRESOURCEW(SHULAN_ICON), IMAGE_ICON, side, side,
                                           LR_DEFAULTCOLOR));
}

int LineHeight(HWND window, HFONT font) {
    HDC context = ::GetDC(window);
    const HGDIOBJ before = ::SelectObject(context, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(context, &metrics);
    ::SelectObject(context, before);
    ::ReleaseDC(window, context);
    return metrics.tmHeight;
}

template <class THandle, class TRelease>
void Replace(THandle& held, THandle fresh, TRelease release) {
    if (held != nullptr) release(held);
    held = fresh;
}

}  // namespace

TForm1::TForm1(TSeparatorInEffect& separator, TDesktopShell& shell)
    : separator_(separator), shell_(shell) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kClassName, ObjectProcedure<TForm1>);
    taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
    boxBrush_ = ::CreateSolidBrush(kBoxBackground);
    handle_ = ::CreateWindowExW(
        kExtendedStyle, kClassName, system_calls::WideFromUtf8(kApplicationTitle).c_str(), kStyle,
        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    CreateControls();
    FollowSystemTitleBarTheme(handle_);
    Layout(::GetDpiForWindow(handle_));
    FormCreate(handle_);
}

TForm1::~TForm1() {
    if (::IsWindow(handle_)) ::DestroyWindow(handle_);
    for (HFONT font : {windowFont_, boxFont_, resultFont_, countFont_}) {
        if (font != nullptr) ::DeleteObject(font);
    }
    for (HICON icon : pictures_) {
        if (icon != nullptr) ::DestroyIcon(icon);
    }
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) ::DestroyIcon(icon);
    }
    ::DeleteObject(boxBrush_);
}

void TForm1::CreateControls() {
    for (const TControl& control : kControls)
        this->*control.Member = CreateControl(handle_, control);
}

void TForm1::Layout(UINT dpi) {
    RECT frame{0, 0, Scaled(kClientSize.cx, dpi), Scaled(kClientSize.cy, dpi)};
    ::AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExtendedStyle, dpi);
    ::SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    Replace(windowFont_, CreateWindowFont(dpi), ::DeleteObject);
    Replace(boxFont_, CreateBoxFont(dpi), ::DeleteObject);
    // A label is as tall as its face's lines, where they are taller than the
    // 13 pixels it was drawn for.
    const int labelHeight = std::max(Scaled(13, dpi), LineHeight(handle_, windowFont_));
    int picture = 0;
    for (const TControl& control : kControls) {
        HWND handle = this->*control.Member;
        const RECT& at = control.Place;
        const int height = control.Kind == kLabel ? labelHeight : Scaled(at.bottom - at.top, dpi);
        ::MoveWindow(handle, Scaled(at.left, dpi), Scaled(at.top, dpi),
                     Scaled(at.right - at.left, dpi), height, TRUE);
        HFONT font = control.Kind == kLabel || control.Kind == kButton ? windowFont_ : boxFont_;
        ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (control.Picture != nullptr) {
            HICON fresh = CreateButtonPicture(control.Picture, dpi);
            ::SendMessageW(handle, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(fresh));
            Replace(pictures_[picture++], fresh, ::DestroyIcon);
        }
    }
    FitResultTexts();

    HICON big = ProgramIcon(SM_CXICON, dpi);
    HICON small = ProgramIcon(SM_CXSMICON, dpi);
    ::SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    Replace(bigIcon_, big, ::DestroyIcon);
    Replace(smallIcon_, small, ::DestroyIcon);
}

void TForm1::FitResultTexts() {
    // A result is read whole, its last digits and its exponent too, and the
    // four figures of one result in one face; the count on its own.
    const int pixels = Scaled(11, ::GetDpiForWindow(handle_));
    Replace(resultFont_, FitTextsInBoxes({Edit2, Edit3, Edit5, Edit6}, pixels), ::DeleteObject);
    Replace(countFont_, FitTextsInBoxes({Edit4}, pixels), ::DeleteObject);
}

void TForm1::Show() {
    // Centred on the work area of the monitor it opens on (the taskbar left
    // out), by its frame; never beyond the work area's top left.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(handle_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    ::GetWindowRect(handle_, &frame);
    const RECT& work = monitor.rcWork;
    const int left =
        work.left + std::max(0L, (work.right - work.left - (frame.right - frame.left)) / 2);
    const int top =
        work.top + std::max(0L, (work.bottom - work.top - (frame.bottom - frame.top)) / 2);
    ::SetWindowPos(handle_, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
    ::ShowWindow(handle_, SW_SHOW);
    ::SetForegroundWindow(handle_);
    ::SetFocus(Edit1);
}

void TForm1::FormCreate(HWND) {
    ::DragAcceptFiles(handle_, TRUE);
}

void TForm1::FormClose(HWND, TCloseAction& action) {
    action = caFree;
}

void TForm1::BitBtn1Click(HWND) {
    Browse(*this);
}

void TForm1::BitBtn2Click(HWND) {
    Execute(*this, separator_.Current());
}

void TForm1::BitBtn3Click(HWND) {
    shell_.StartCalculator(handle_);
}

void TForm1::BitBtn4Click(HWND) {
    if (instructions_ == nullptr) return;
    if (instructions_->Shown()) {
        instructions_->Close();
    } else {
        instructions_->ShowInFront();
    }
}

void TForm1::BitBtn5Click(HWND) {
    ::SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void TForm1::WMDropFiles(HDROP drop) {
    if (const std::optional<std::wstring> path = DraggedFirstFile(drop)) ShowDataFile(*path);
    ::DragFinish(drop);
}

void TForm1::ShowDataFile(const std::wstring& path) {
    ::SetWindowTextW(Edit1, path.c_str());
}

bool TForm1::DataFileExists() const {
    const std::wstring path = WideWindowText(Edit1);
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void TForm1::ChooseDataFile() {
    if (OpenDialog1.Execute(handle_)) ShowDataFile(OpenDialog1.FileName());
}

void TForm1::EmptyResultBoxes() {
    for (HWND box : {Edit2, Edit3, Edit4, Edit5, Edit6}) ::SetWindowTextW(box, L"");
    FitResultTexts();
}

TRunOutcome TForm1::RunOnDataFile() {
    run_.emplace();
    TRunOutcome outcome;
    try {
        outcome = RunStatisticsInBackground(handle_, DataFileText(), *run_);
    } catch (...) {
        run_.reset();
        throw;
    }
    run_.reset();
    // The window was closed during the run, which stopped it: it closes now.
    if (closeAfterRun_) ::PostMessageW(handle_, WM_CLOSE, 0, 0);
    return outcome;
}

void TForm1::ShowResults(const TResultTexts& texts) {
    // In box order; a text that is empty (no data) leaves its box empty.
    SetControlText(Edit2, texts.Total);
    SetControlText(Edit3, texts.Mean);
    SetControlText(Edit4, texts.Count);
    SetControlText(Edit5, texts.Maximum);
    SetControlText(Edit6, texts.Minimum);
    FitResultTexts();
}

std::string TForm1::DataFileText() const {
    return WindowText(Edit1);
}

std::string TForm1::SystemErrorText(int error) const {
    return system_calls::ErrorText(error);
}

void TForm1::ShowErrorBox(const std::string& text) {
    ::ShowErrorBox(handle_, text);
}

bool TForm1::AskOkCancel(const std::string& caption, const std::string& question) {
    return ::AskOkCancel(handle_, caption, question);
}

void TForm1::OpenDataFile() {
    shell_.OpenDocument(handle_, WideWindowText(Edit1));
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DROPFILES:
            WMDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_COMMAND: {
            // Return and Escape in a box come as IDOK and IDCANCEL: no button
            // is the window's default or cancel button, so they do nothing.
            const int id = LOWORD(wParam);
            if (HIWORD(wParam) != BN_CLICKED || id < 201 || id > 205) return 0;
            HWND sender = reinterpret_cast<HWND>(lParam);
            using THandler = void (TForm1::*)(HWND);
            static constexpr THandler kHandlers[] = {&TForm1::BitBtn1Click, &TForm1::BitBtn2Click,
                                                     &TForm1::BitBtn3Click, &TForm1::BitBtn4Click,
                                                     &TForm1::BitBtn5Click};
            (this->*kHandlers[id - 201])(sender);
            return 0;
        }
        case DM_GETDEFID: {
            // Return presses the button that has the focus, and none other.
            HWND focus = ::GetFocus();
            for (HWND button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) {
                if (focus == button) return MAKELRESULT(::GetDlgCtrlID(button), DC_HASDEFID);
            }
            return 0;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            HWND control = reinterpret_cast<HWND>(lParam);
            const int id = ::GetDlgCtrlID(control);
            if (id < 101 || id > 106) break;  // a label: the window's colours
            HDC context = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(context, kBoxText);
            ::SetBkColor(context, kBoxBackground);
            return reinterpret_cast<LRESULT>(boxBrush_);
        }
        case WM_ACTIVATE:
            // The focus goes back where it was when the window was left.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                if (focus != nullptr && ::IsChild(handle_, focus)) focus_ = focus;
            } else if (!::IsIconic(handle_)) {
                ::SetFocus(focus_ != nullptr ? focus_ : Edit1);
            }
            return 0;
        case WM_SIZE:
            // Minimising the window hides a shown instructions window with it;
            // restoring the window shows it again.
            if (instructions_ != nullptr) {
                if (wParam == SIZE_MINIMIZED) {
                    instructions_->HideWithOwner();
                } else if (wParam == SIZE_RESTORED) {
                    instructions_->ShowWithOwner();
                }
            }
            return 0;
        case WM_DPICHANGED: {
            Layout(HIWORD(wParam));
            MoveToSuggestedPlace(handle_, lParam);
            return 0;
        }
        case WM_SETTINGCHANGE:
            separator_.Reread();
            FollowSystemTitleBarTheme(handle_);
            break;
        case WM_CLOSE: {
            // A close during a run stops the run first; the window closes
            // when the run has ended.
            if (run_) {
                run_->Stop();
                closeAfterRun_ = true;
                return 0;
            }
            TCloseAction action = caHide;
            FormClose(handle_, action);
            if (action == caFree) {
                ::DestroyWindow(handle_);
            } else if (action != caNone) {
                ::ShowWindow(handle_, action == caMinimize ? SW_MINIMIZE : SW_HIDE);
            }
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            if (message == taskbarCreated_ && message != 0) separator_.Reread();
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}
