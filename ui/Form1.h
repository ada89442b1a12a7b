#pragma once

#include <QWidget>

#include "MainCommands.h"

class QCloseEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class TAboutBox;
class TBitBtn;
class TOpenDialog;
class TSeparatorInEffect;
class TShell;

// What happens to a window when it closes.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The main window: a file box, five result boxes with their labels, and five
// buttons. Fixed size, always on top, a target for dropped files. What the user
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
class TForm1 final : public QWidget, private TCommandWindow {
    Q_OBJECT

  public:
    // `instructions` is the instructions window that 说明 shows and hides; this
    // window becomes its owner, so it has no taskbar button of its own and goes
    // when this one goes; it stands above this one but is minimised on its own
    // (GroupWindow.h). `separator` gives the
    // decimal separator of the result texts at the time of each run; `shell`
    // takes the requests to open the data file and start the calculator.
    TForm1(TAboutBox& instructions, const TSeparatorInEffect& separator, TShell& shell);

    QLineEdit* const Edit1;          // the data file's path: typed, browsed or dropped
    QLineEdit* const Edit2;          // total
    TOpenDialog* const OpenDialog1;  // the open-file dialog of Browse and Execute
    QLineEdit* const Edit3;          // mean
    QLabel* const Label1;            // "文件", beside Edit1
    QLabel* const Label2;            // "总值", beside Edit2
    QLabel* const Label3;            // "均值", beside Edit3
    QLineEdit* const Edit4;          // count, on the bottom row below Edit5 and Edit6
    QLabel* const Label4;            // "个数", beside Edit4
    QLabel* const Label5;            // "最大", beside Edit5
    QLineEdit* const Edit5;          // maximum
    QLabel* const Label6;            // "最小", beside Edit6
    QLineEdit* const Edit6;          // minimum
    TBitBtn* const BitBtn1;          // "浏览": Browse
    TBitBtn* const BitBtn2;          // "执行": Execute
    TBitBtn* const BitBtn3;          // "计算器": Calculator
    TBitBtn* const BitBtn4;          // "说明": show or hide the instructions window
    TBitBtn* const BitBtn5;          // "关闭": Close

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, TCloseAction& action);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void BitBtn3Click(QObject* sender);
    void BitBtn4Click(QObject* sender);
    void BitBtn5Click(QObject* sender);
    void WMDropFiles(QDropEvent& message);
    // Puts a data file's path into Edit1 as a drop does (the text replaced,
    // its beginning shown); nothing is run. For a file named at start-up.
    void ShowDataFile(const QString& path);

  protected:
    // The window's own event dispatch: a drop goes to WMDropFiles, everything
    // else to the inherited dispatch.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Minimising the window hides a shown instructions window with it;
    // restoring the window shows it again.
    void changeEvent(QEvent* event) override;

  private:
    TAboutBox& instructions_;
    const TSeparatorInEffect& separator_;
    TShell& shell_;
    // The instructions window was shown when this window was minimised.
    bool instructionsHiddenWhileMinimised_ = false;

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
};

// The main window, created at start-up and living as long as the program.
extern TForm1* Form1;
