#pragma once

#include <windows.h>

#include <string>

#include "RunControl.h"
#include "Statistics.h"

// RunStatistics(path) for a window: the file is read on a thread of its own
// while this thread goes on handling the program's messages, so its windows
// repaint and Windows never takes the program for hung. It returns when the
// run has ended, with the file closed and the reading thread joined.
//
// Meanwhile `window` and the windows it owns are disabled, so no second
// command can start; a run that lasts longer than 0.5 s shows TRunProgress
// over `window`, which alone takes input. The run stops, and roCancelled is
// returned, when the user cancels the progress window, when `control` is told
// to Stop() (the window does so when it is closed during the run) or when the
// program is told to quit (WM_QUIT, which is posted again for the main loop).
//
// An exception from the run is thrown again here, on the calling thread.
TRunOutcome RunStatisticsInBackground(HWND window, const std::string& path, TRunControl& control);
