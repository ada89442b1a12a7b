#pragma once

#include <string>

#include "Statistics.h"

class QWidget;

// RunStatistics(path) for a window: the file is read on a thread of its own
// while this thread goes on handling the program's events, so its windows
// repaint and the desktop never takes the program for hung. It returns when the
// run has ended, with the file closed and the reading thread joined, like the
// plain call.
//
// While it runs, the program's windows take no input (no click, key, wheel or
// drop reaches them), so no second command can start. A run that lasts longer
// than 0.5 s shows the progress window TRunProgress over `window`; a shorter one
// shows nothing at all. The run is stopped, and roCancelled returned, when the
// user cancels the progress window, or when `window` is closed or the program
// asked to quit during the run. A stop ends the run within 0.1 s, also while a
// FIFO's writer pauses.
//
// An exception from the run is thrown again here, on the calling thread.
TRunOutcome RunStatisticsInBackground(QWidget* window, const std::string& path);
