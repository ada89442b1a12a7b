// Reads what the window program shows, for the window test that drives it
// from outside with X11 input: it only looks (FindWindow, GetDlgItem,
// WM_GETTEXT, GetWindowRect) and never sends input or changes a window.
//
//   window_probe.exe                 the state, once
//   window_probe.exe WHAT SECONDS    the state once WHAT holds, or after SECONDS
//
// WHAT is a line's first field that must be there ("question", "progress"),
// "!" and a field that must be gone ("!progress"), or "Edit2=" for a result
// box that must not be empty. The exit status is 1 when WHAT did not come.
//
// The state is UTF-8, one line per item, fields split by tabs; a rectangle is
// "left top width height" in screen pixels, which under Wine's X11 driver are
// the X display's root coordinates, where a pointer click lands:
//   locale  0804 936          the user's locale and the ANSI code page
//   Form1   10 20 300 200     only when the main window is shown
//   Edit1   Z:\tmp\data.txt   the text of each box, Edit1 to Edit6
//   Edit1.place 18 47 120 21  and its rectangle
//   BitBtn2 148 57 60 25      each button, BitBtn1 to BitBtn5
//   question 90 80 260 120    the 数据格式错误 box, when shown
//   question.text  第1个数据有问题!\n是否查看这个文件?   line feeds as \n
//   question.OK / question.Cancel   its buttons
//   progress 90 80 260 120    the 正在统计 window, when shown
//   progress.Cancel           its 取消 button
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int kEditBase = 100;             // EditN has the ID 100 + N
constexpr int kBitBtnBase = 200;           // BitBtnN has the ID 200 + N
constexpr UINT kReplyMilliseconds = 2000;  // a window busy longer is stuck

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Through WM_GETTEXT, which the window answers itself: GetWindowTextW would
// give another process's edit box its creation text, not what it holds.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReplyMilliseconds,
                             &length))
        return L"(no answer)";
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG, kReplyMilliseconds, &copied);
    return std::wstring(buffer.data(), copied);
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string Place(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
           std::to_string(r.right - r.left) + ' ' + std::to_string(r.bottom - r.top);
}

void Line(std::string& out, const std::string& key, const std::string& value) {
    out += key + '\t' + value + '\n';
}

HWND Shown(const wchar_t* className, const wchar_t* caption) {
    HWND window = FindWindowW(className, caption);
    return window && IsWindowVisible(window) ? window : nullptr;
}

std::string State() {
    std::string out;
    wchar_t lcid[16];
    wsprintfW(lcid, L"%04x %u", GetUserDefaultLCID(), GetACP());
    Line(out, "locale", Utf8(lcid));
    if (HWND form = Shown(L"TForm1", nullptr)) {
        Line(out, "Form1", Place(form));
        for (int n = 1; n <= 6; ++n)
            if (HWND edit = GetDlgItem(form, kEditBase + n)) {
                Line(out, "Edit" + std::to_string(n), Escaped(Utf8(TextOf(edit))));
                Line(out, "Edit" + std::to_string(n) + ".place", Place(edit));
            }
        for (int n = 1; n <= 5; ++n)
            if (HWND button = GetDlgItem(form, kBitBtnBase + n))
                Line(out, "BitBtn" + std::to_string(n), Place(button));
    }
    // A message box is a dialog of the system's class #32770; its text is the
    // static control 0xFFFF.
    if (HWND box = Shown(L"#32770", L"数据格式错误")) {
        Line(out, "question", Place(box));
        if (HWND text = GetDlgItem(box, 0xFFFF))
            Line(out, "question.text", Escaped(Utf8(TextOf(text))));
        if (HWND ok = GetDlgItem(box, IDOK)) Line(out, "question.OK", Place(ok));
        if (HWND cancel = GetDlgItem(box, IDCANCEL)) Line(out, "question.Cancel", Place(cancel));
    }
    if (HWND progress = Shown(L"TRunProgress", nullptr)) {
        Line(out, "progress", Place(progress));
        if (HWND cancel = GetDlgItem(progress, IDCANCEL))
            Line(out, "progress.Cancel", Place(cancel));
    }
    return out;
}

// Whether the state meets WHAT (see the top of this file).
bool Holds(const std::string& state, const std::wstring& what) {
    const std::string lines = '\n' + state;
    std::string want = Utf8(what);
    const bool filled = !want.empty() && want.back() == '=';
    const bool gone = !want.empty() && want.front() == '!';
    if (filled) want.pop_back();
    if (gone) want.erase(0, 1);
    const std::string key = '\n' + want + '\t';
    const bool present = lines.find(key) != std::string::npos;
    if (filled) return present && lines.find(key + '\n') == std::string::npos;
    return present != gone;
}

void Write(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 1 && argc != 3) {
        Write("usage: window_probe.exe [WHAT SECONDS]\n");
        return 2;
    }
    if (argc == 1) {
        Write(State());
        return 0;
    }
    const ULONGLONG deadline = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(_wtoi(argv[2]));
    for (;;) {
        const std::string state = State();
        if (Holds(state, argv[1])) {
            Write(state);
            return 0;
        }
        if (GetTickCount64() >= deadline) {
            Write(state);
            return 1;
        }
        Sleep(100);
    }
}
