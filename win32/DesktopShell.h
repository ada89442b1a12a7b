#pragma once

#include <windows.h>

#include <string>

// The shell's "open" requests (ShellExecuteW, shown as the desktop's default
// for the program started), made and not waited for. A request the shell
// refuses (it returns 32 or less: no program for the file's type, a file that
// is gone, no calculator) is told in a stop box over `owner`, naming what
// could not be opened and Windows' words for why.
class TDesktopShell {
  public:
    virtual ~TDesktopShell() = default;

    // A document with the program associated with its type; a relative path is
    // taken from the current folder.
    virtual void OpenDocument(HWND owner, const std::wstring& path);
    // An address with the program of its scheme ("mailto:", "http:").
    virtual void OpenAddress(HWND owner, const std::wstring& address);
    // The desktop's calculator, calc.exe.
    virtual void StartCalculator(HWND owner);
};
