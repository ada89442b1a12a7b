#pragma once

#include <windows.h>

#include <string>

// The desktop's standard open-file dialog, as 浏览 and 执行 use it: every file
// listed, no default extension or start folder, one file, which need not
// exist. It opens with the name last chosen in it (empty the first time),
// never with the file box's text.
class TOpenDialog {
  public:
    // Shows the dialog, modal over `owner`; true when a file was chosen, whose
    // full path FileName() then gives. Cancelling keeps the former name.
    bool Execute(HWND owner);
    const std::wstring& FileName() const { return fileName_; }

  private:
    std::wstring fileName_;
};
