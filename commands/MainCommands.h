#pragma once

#include <string>

#include "ResultTexts.h"
#include "Statistics.h"

// What the main window's 浏览 and 执行 decide, whatever toolkit draws the
// window: which steps come in which order, and which outcome of a run shows
// which box or question with which texts. A window gives these steps its own
// controls and desktop calls; all texts pass in UTF-8.
class TCommandWindow {
  public:
    virtual ~TCommandWindow() = default;

    // Edit1 names a file that exists (a folder does not count).
    virtual bool DataFileExists() const = 0;
    // Shows the open-file dialog; a name chosen there replaces Edit1's text.
    virtual void ChooseDataFile() = 0;
    // Empties Edit2 to Edit6.
    virtual void EmptyResultBoxes() = 0;
    // Reads the file that Edit1 names, with the progress window of a long run.
    virtual TRunOutcome RunOnDataFile() = 0;
    // Writes the five texts into their boxes.
    virtual void ShowResults(const TResultTexts& texts) = 0;
    // Edit1's text, and the system's words for an error number.
    virtual std::string DataFileText() const = 0;
    virtual std::string SystemErrorText(int error) const = 0;
    // A stop box under the application title.
    virtual void ShowErrorBox(const std::string& text) = 0;
    // A question with 确定 and 取消; true for 确定.
    virtual bool AskOkCancel(const std::string& caption, const std::string& question) = 0;
    // Hands the file that Edit1 names to the desktop shell to be opened.
    virtual void OpenDataFile() = 0;
};

// 浏览: the open-file dialog, then the result boxes emptied, whatever was
// chosen.
void Browse(TCommandWindow& window);

// 执行: a file box that names no file offers the open-file dialog first; the
// result boxes are emptied; then, if the box names a file, it is read and:
//   roDone       -> the five texts, with `separator`, in their boxes
//   roBadDatum   -> the question "第N个数据有问题!\n是否查看这个文件?"; 确定
//                   opens the file for repair
//   roReadFailed -> the error box naming the file and the system's reason
//   roCancelled  -> nothing: the boxes stay empty
void Execute(TCommandWindow& window, char separator);
