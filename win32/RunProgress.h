#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

// The small window "正在统计" that a long run shows over `owner`: how much of
// the file has been read, and 取消 (IDCANCEL). 取消, Return, Escape and the
// close button all call `cancel`, which the run takes as the user's stop.
// On top, as its owner is; it has no minimise button.
//
// With the file's size known the bar shows the share read, in whole percent,
// rounded down so that 100% means all of it:
//   size 1000, read 250  -> 25%
//   size 1000, read 999  -> 99%
//   size 1000, read 1200 -> 100% (the file grew while it was read)
// With the size unknown (a FIFO, a pipe) the bar is a busy indicator.
class TRunProgress {
  public:
    TRunProgress(std::optional<std::uint64_t> fileSize, HWND owner, std::function<void()> cancel);
    ~TRunProgress();
    TRunProgress(const TRunProgress&) = delete;
    TRunProgress& operator=(const TRunProgress&) = delete;

    void ShowBytesRead(std::uint64_t bytesRead);
    HWND Handle() const { return handle_; }

  private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout(UINT dpi);

    std::optional<std::uint64_t> fileSize_;
    std::function<void()> cancel_;
    HWND handle_ = nullptr;
    HWND name_ = nullptr;  // "已读", which names the bar
    HWND bar_ = nullptr;
    HWND percent_ = nullptr;  // the share as text
    HWND cancelButton_ = nullptr;
    HFONT font_ = nullptr;
};
