#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "CloseThroughModal.h"

class QProgressBar;
class QPushButton;

// The small window "正在统计" that a long run shows: how much of the file has
// been read, and "取消". Pressing 取消 (the default button, so also Return and
// the keypad's Enter), Escape or the window's close button rejects it
// (QDialog::rejected), which the run takes as the user's stop.
//
// It is modal for the whole program and stands over `owner`: the window
// manager is told so (on X11 it is transient for the program's window group,
// with the modal state), keeps it above `owner` and gives it the keyboard when
// `owner` is clicked, so Escape goes on cancelling. It offers no minimise
// button, and where a window manager minimises it all the same, it goes alone
// (GroupWindow.h): a click on `owner` brings it back. While it is shown, `owner` still
// closes when the window manager asks it to, which ends the run.
//
// With the file's size known the bar shows the share read, in whole percent,
// rounded down so that 100% means all of it:
//   size 1000, read 250  -> 25%
//   size 1000, read 999  -> 99%
//   size 1000, read 1200 -> 100% (the file grew while it was read)
// With the size unknown (a FIFO, a pipe) the bar is a busy indicator.
// Screen readers hear the share as the bar's description.
class TRunProgress final : public QDialog {
    Q_OBJECT

  public:
    TRunProgress(std::optional<std::uint64_t> fileSize, QWidget* owner);

    void ShowBytesRead(std::uint64_t bytesRead);

    QProgressBar* const Bar;
    QPushButton* const CancelButton;  // "取消"

  private:
    std::optional<std::uint64_t> fileSize_;
    TCloseThroughModal ownerCloses_;
};
