#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "MainCommands.h"
#include "OpenDialog.h"
#include "RunControl.h"

class TAboutBox;
class TDesktopShell;
class TSeparatorInEffect;

// What happens to a window when it closes.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The main window: a file box, five result boxes with their labels, and five
// picture buttons. A fixed frame that cannot be resized or maximised, always on
// top, centred on the work area, a target for dropped files. What the user
// sees lives in the controls; the window keeps nothing else.
//
// The controls keep their designer names; rows from the top, labels on the
// left, boxes in the middle, buttons on the right:
//   Label1 文件  Edit1 file    BitBtn1 浏览 (Browse)
//   Label2 总值  Edit2 total   BitBtn2 执行 (Execute)
//   Label3 均值  Edit3 mean    BitBtn3 计算器 (Calculator)
//   Label5 最大  Edit5 maximum BitBtn4 说明 (Instructions)
//   Label6 最小  Edit6 minimum BitBtn5 关闭 (Close)
//   Label4 个数  Edit4 count   (bottom row)
// Their control IDs: EditN 100 + N, BitBtnN 200 + N, LabelN 300 + N. Each
// label comes just before its box among the window's children, so that
// screen readers name the box after it; Tab goes file, total, mean, count,
// maximum, minimum, then the buttons from the top.
//
// Sizes follow the window's resolution (per-monitor): controls, fonts and
// pictures are laid out again when the window moves to a monitor of another.
class TForm1 final : private TCommandWindow {
  public:
    // `instructions` is the instructions window that 说明 shows and hides,
    // created afterwards and given by SetInstructions; `separator` is read
    // again whenever Windows announces a settings change; `shell` takes the
    // requests to open the data file and start the calculator.
    TForm1(TSeparatorInEffect& separator, TDesktopShell& shell);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void SetInstructions(TAboutBox& instructions) { instructions_ = &instructions; }
    HWND Handle() const { return handle_; }
    // Shows the window, centred on its monitor's work area, the focus in Edit1.
    void Show();

    HWND Edit1 = nullptr;     // the data file's path: typed, browsed or dropped
    HWND Edit2 = nullptr;     // total
    TOpenDialog OpenDialog1;  // the open-file dialog of Browse and Execute
    HWND Edit3 = nullptr;     // mean
    HWND Label1 = nullptr;    // "文件", beside Edit1
    HWND Label2 = nullptr;    // "总值", beside Edit2
    HWND Label3 = nullptr;    // "均值", beside Edit3
    HWND Edit4 = nullptr;     // count, on the bottom row below Edit5 and Edit6
    HWND Label4 = nullptr;    // "个数", beside Edit4
    HWND Label5 = nullptr;    // "最大", beside Edit5
    HWND Edit5 = nullptr;     // maximum
    HWND Label6 = nullptr;    // "最小", beside Edit6
    HWND Edit6 = nullptr;     // minimum
    HWND BitBtn1 = nullptr;   // "浏览": Browse
    HWND BitBtn2 = nullptr;   // "执行": Execute
    HWND BitBtn3 = nullptr;   // "计算器": Calculator
    HWND BitBtn4 = nullptr;   // "说明": show or hide the instructions window
    HWND BitBtn5 = nullptr;   // "关闭": Close

    void FormCreate(HWND sender);
    void FormClose(HWND sender, TCloseAction& action);
    void BitBtn1Click(HWND sender);
    void BitBtn2Click(HWND sender);
    void BitBtn3Click(HWND sender);
    void BitBtn4Click(HWND sender);
    void BitBtn5Click(HWND sender);
    void WMDropFiles(HDROP drop);
    // Puts a data file's path into Edit1 as a drop does (the text replaced,
    // its beginning shown); nothing is run. For a file named at start-up.
    void ShowDataFile(const std::wstring& path);

  private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectProcedure(HWND, UINT, WPARAM, LPARAM);
    // The window's own message dispatch: a drop goes to WMDropFiles, clicks to
    // their handlers, everything else to the default one.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void Layout(UINT dpi);
    void FitResultTexts();
    LRESULT BoxColours(HDC context, HWND control);

    // The steps of 浏览 and 执行, on this window's controls.
    bool DataFileExists() const override;
    void ChooseDataFile() override;
    void EmptyResultBoxes() override;
    TRunOutcome RunOnDataFile() override;
    void ShowResults(const TResultTexts& texts) override;
    std::string DataFileText() const override;
    std::string SystemErrorText(int error) const override;
    void ShowErrorBox(const std::string& text) override;
    bool AskOkCancel(const std::string& caption, const std::string& question) override;
    void OpenDataFile() override;

    HWND handle_ = nullptr;
    TAboutBox* instructions_ = nullptr;
    TSeparatorInEffect& separator_;
    TDesktopShell& shell_;
    UINT taskbarCreated_ = 0;  // the registered message of a restarted taskbar
    // The control that had the focus when the window was deactivated.
    HWND focus_ = nullptr;
    // The run in progress, which a close of the window stops.
    std::optional<TRunControl> run_;
    bool closeAfterRun_ = false;
    // Fonts and pictures at the window's resolution.
    HFONT windowFont_ = nullptr;
    HFONT boxFont_ = nullptr;
    HFONT resultFont_ = nullptr;
    HFONT countFont_ = nullptr;
    HICON pictures_[5] = {};
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HBRUSH boxBrush_ = nullptr;
};

// The main window, created at start-up and living as long as the program.
extern TForm1* Form1;
