// The Win32 main window driven through Windows' own message delivery: its
// layout, Tab order and keys, a drop as Explorer delivers it, and runs started
// by its 执行 button.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundRun.h"
#include "DesktopShell.h"
#include "Form1.h"
#include "MessageLoop.h"
#include "SeparatorInEffect.h"
#include "Uabout.h"
#include "WindowText.h"
#include "support/TempDir.h"
#include "system/WideText.h"

namespace {

// A shell that only notes what it was asked.
class TShellRecorder final : public TDesktopShell {
  public:
    void OpenDocument(HWND, const std::wstring& path) override { Requests.push_back(path); }
    void OpenAddress(HWND, const std::wstring& address) override { Requests.push_back(address); }
    void StartCalculator(HWND) override { Requests.push_back(L"calc.exe"); }
    std::vector<std::wstring> Requests;
};

// Both windows, wired as start-up wires them, the main one shown.
class Form1Window : public ::testing::Test {
  protected:
    void SetUp() override {
        separator.Reread();
        form = std::make_unique<TForm1>(separator, shell);
        // Wine without an X display makes no windows at all.
        if (form->Handle() == nullptr) GTEST_SKIP() << "no display to make windows on";
        about = std::make_unique<TAboutBox>(form->Handle(), shell);
        form->SetInstructions(*about);
        form->Show();
        Pump();
    }
    void TearDown() override {
        if (form->Handle() == nullptr) return;
        about.reset();
        form.reset();
        // The window's WM_QUIT, which a test's run may have left.
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Handles the messages waiting, as the program's loop does.
    static void Pump() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            HandleMessage(message);
        }
    }

    // A key pressed and released on the control that has the focus.
    static void Press(WPARAM key) {
        HWND focus = ::GetFocus();
        ::PostMessageW(focus, WM_KEYDOWN, key, 1);
        ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
        Pump();
    }

    // The regional settings' decimal separator, as the window reads it.
    char regional = '.';
    TSeparatorInEffect separator{[this] { return regional; }};
    TShellRecorder shell;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> about;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

RECT PlaceInParent(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST_F(Form1Window, HasAFixedFrameOnTopAndItsControlsWhereTheyWereDrawn) {
    HWND window = form->Handle();
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    EXPECT_STREQ(name, L"TForm1");
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX), DWORD{WS_SYSMENU | WS_MINIMIZEBOX});
    EXPECT_NE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 198);
    EXPECT_EQ(client.bottom, 173);

    // At 96 dpi; each label just before its box, which names the box to
    // screen readers.
    struct TRow {
        int Id;
        const wchar_t* Class;
        const char* Text;
        RECT Place;
        int LabelId;
    };
    const TRow rows[] = {
        {101, L"Edit", "", {34, 0, 131, 21}, 301},
        {102, L"Edit", "", {34, 30, 131, 51}, 302},
        {103, L"Edit", "", {34, 60, 131, 81}, 303},
        {104, L"Edit", "", {34, 152, 131, 173}, 304},
        {105, L"Edit", "", {34, 91, 131, 112}, 305},
        {106, L"Edit", "", {34, 121, 131, 142}, 306},
        {201, L"Button", "浏览", {138, 0, 198, 26}, 0},
        {202, L"Button", "执行", {138, 37, 198, 62}, 0},
        {203, L"Button", "计算器", {138, 74, 198, 99}, 0},
        {204, L"Button", "说明", {138, 111, 198, 136}, 0},
        {205, L"Button", "关闭", {138, 148, 198, 173}, 0},
    };
    const char* const labels[] = {"文件", "总值", "均值", "个数", "最大", "最小"};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Id);
        HWND control = ::GetDlgItem(window, row.Id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), row.Class);
        EXPECT_EQ(WindowText(control), row.Text);
        const RECT place = PlaceInParent(control);
        EXPECT_EQ(place.left, row.Place.left);
        EXPECT_EQ(place.top, row.Place.top);
        EXPECT_EQ(place.right, row.Place.right);
        EXPECT_EQ(place.bottom, row.Place.bottom);
        const bool readOnly = (::GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) != 0;
        if (row.LabelId == 0) continue;
        EXPECT_EQ(readOnly, row.Id != 101);
        HWND before = ::GetWindow(control, GW_HWNDPREV);
        EXPECT_EQ(::GetDlgCtrlID(before), row.LabelId);
        EXPECT_EQ(WindowText(before), labels[row.LabelId - 301]);
    }
}

TEST_F(Form1Window, TabGoesFileTotalMeanCountMaximumMinimumThenTheButtons) {
    ASSERT_EQ(::GetFocus(), form->Edit1);
    const std::vector<int> order = {102, 103, 104, 105, 106, 201, 202, 203, 204, 205, 101};
    for (int id : order) {
        Press(VK_TAB);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), id);
    }
}

TEST_F(Form1Window, ReturnAndSpacePressOnlyTheFocusedButton) {
    // Return in a box starts nothing: no button is the window's default.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(::IsWindowVisible(about->Handle()));
    EXPECT_TRUE(shell.Requests.empty());

    ::SetFocus(form->BitBtn3);
    Press(VK_RETURN);
    EXPECT_EQ(shell.Requests, std::vector<std::wstring>{L"calc.exe"});
    ::SetFocus(form->BitBtn4);
    Press(VK_SPACE);
    EXPECT_TRUE(::IsWindowVisible(about->Handle()));
    EXPECT_EQ(shell.Requests.size(), 1u);
}

// A press and release of the primary button at `at` in `control`.
void Click(HWND control, POINT at) {
    const LPARAM place = MAKELPARAM(at.x, at.y);
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, place);
    ::PostMessageW(control, WM_LBUTTONUP, 0, place);
}

TEST_F(Form1Window, TheInstructionsWindowHandsItsAddressesOnAndHidesWhereItWasOnAClickInItsText) {
    ::SendMessageW(form->BitBtn4, BM_CLICK, 0, 0);
    Pump();
    HWND box = about->Handle();
    ASSERT_TRUE(::IsWindowVisible(box));
    EXPECT_EQ(::GetWindow(box, GW_OWNER), form->Handle());
    EXPECT_EQ(::GetFocus(), about->Memo1);

    Click(about->Label1, {2, 2});
    Click(about->Label2, {2, 2});
    Pump();
    EXPECT_EQ(shell.Requests, (std::vector<std::wstring>{L"mailto:" + WideWindowText(about->Label1),
                                                         WideWindowText(about->Label2)}));
    EXPECT_TRUE(::IsWindowVisible(box));

    // Moved by the user, hidden by a click below the text's last line, shown
    // again where it was.
    ::SetWindowPos(box, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT memo{};
    ::GetClientRect(about->Memo1, &memo);
    Click(about->Memo1, {memo.right / 2, memo.bottom - 3});
    Pump();
    EXPECT_FALSE(::IsWindowVisible(box));
    ::SendMessageW(form->BitBtn4, BM_CLICK, 0, 0);
    Pump();
    RECT place{};
    ::GetWindowRect(box, &place);
    EXPECT_TRUE(::IsWindowVisible(box));
    EXPECT_EQ(place.left, 20);
    EXPECT_EQ(place.top, 30);
    // 说明 hides it again.
    ::SendMessageW(form->BitBtn4, BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(::IsWindowVisible(box));
}

// A drop as Explorer delivers it: a DROPFILES block with the paths one after
// another, each ending in a zero, and a second zero after the last.
HGLOBAL DropOf(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL drop = ::GlobalAlloc(GHND, bytes);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    ::GlobalUnlock(drop);
    return drop;
}

TEST_F(Form1Window, ADropPutsItsFirstPathWholeIntoTheFileBoxAndNothingElse) {
    SetControlText(form->Edit2, "4");
    // Longer than the 260 characters of a classic path buffer.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'\u6570') + L"\\data.txt";
    ::PostMessageW(form->Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(DropOf({longPath, L"C:\\second.txt"})), 0);
    Pump();
    EXPECT_EQ(WideWindowText(form->Edit1), longPath);
    EXPECT_EQ(WindowText(form->Edit2), "4");
    EXPECT_TRUE(shell.Requests.empty());
}

TEST_F(Form1Window, ExecuteShowsTheResultsWholeInOneFaceWithTheSeparatorOfTheLastNotice) {
    TempDir folder;
    // One datum: the four figures are all 22 characters long.
    const auto data = folder.Path() / L"数据.txt";
    ::HANDLE file =
        ::CreateFileW(data.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const char text[] = "-1.56473654625137E-308\r\n";
    DWORD written = 0;
    ::WriteFile(file, text, sizeof text - 1, &written, nullptr);
    ::CloseHandle(file);
    ::SetWindowTextW(form->Edit1, data.c_str());

    // The separator is read again on each notice of a settings change, and
    // when the taskbar starts again.
    struct TNotice {
        UINT Message;
        char Separator;
        const char* Shown;
    };
    const TNotice notices[] = {
        {0, ',', "-1.56473654625137E-308"},  // no notice yet: the one read at start
        {WM_SETTINGCHANGE, ',', "-1,56473654625137E-308"},
        {::RegisterWindowMessageW(L"TaskbarCreated"), '_', "-1_56473654625137E-308"},
    };
    for (const TNotice& notice : notices) {
        SCOPED_TRACE(notice.Shown);
        regional = notice.Separator;
        if (notice.Message != 0) ::SendMessageW(form->Handle(), notice.Message, 0, 0);
        ::SendMessageW(form->BitBtn2, BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(WindowText(form->Edit4), "1");
        const HFONT face = reinterpret_cast<HFONT>(::SendMessageW(form->Edit2, WM_GETFONT, 0, 0));
        for (HWND box : {form->Edit2, form->Edit3, form->Edit5, form->Edit6}) {
            EXPECT_EQ(WindowText(box), notice.Shown);
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0)), face);
            // Nothing scrolled out of sight: the first character where the box
            // starts its text, the last inside it.
            const auto first = static_cast<DWORD>(::SendMessageW(box, EM_POSFROMCHAR, 0, 0));
            const auto last = static_cast<DWORD>(::SendMessageW(box, EM_POSFROMCHAR, 21, 0));
            RECT client{};
            ::GetClientRect(box, &client);
            EXPECT_GE(static_cast<short>(LOWORD(first)), 0);
            EXPECT_LT(static_cast<short>(LOWORD(last)), client.right - 4);
        }
    }
}

// A run on a pipe that no one writes to goes on until it is stopped: after
// 0.5 s it shows the progress window, which alone takes input, and Escape
// there stops the run.
TEST_F(Form1Window, ALongRunShowsTheProgressWindowWhereEscapeStopsIt) {
    const std::wstring name =
        L"\\\\.\\pipe\\shulan-window-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);

    static HWND progress = nullptr;
    static HWND mainWindow = nullptr;
    static bool mainDisabled = false;
    static HWND owner = nullptr;
    static TRunControl* run = nullptr;
    static bool stoppedByGuard = false;
    stoppedByGuard = false;
    progress = nullptr;
    mainWindow = form->Handle();
    mainDisabled = false;
    owner = nullptr;
    // A second into the run, as the user would.
    ::SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        progress = ::FindWindowW(L"TRunProgress", nullptr);
        mainDisabled = !::IsWindowEnabled(mainWindow);
        owner = ::GetWindow(progress, GW_OWNER);
        Press(VK_ESCAPE);
    });
    // Should Escape not reach the progress window, the run still ends.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 4000, [](HWND, UINT, UINT_PTR, DWORD) {
        stoppedByGuard = !run->Stopped();
        run->Stop();
    });
    TRunControl control;
    run = &control;
    const TRunOutcome outcome =
        RunStatisticsInBackground(form->Handle(), system_calls::Utf8FromWide(name), control);
    ::KillTimer(nullptr, guard);
    EXPECT_EQ(outcome.Kind, roCancelled);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(stoppedByGuard);
    EXPECT_EQ(owner, form->Handle());
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(::IsWindowEnabled(form->Handle()));
    EXPECT_FALSE(::IsWindow(progress));
    ::CloseHandle(server);
}

}  // namespace
