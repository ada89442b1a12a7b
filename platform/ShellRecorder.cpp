/*
 * Keeps one process-wide pointer to the live recorder, set on construction and cleared on
 * destruction.
 */
#include "ShellRecorder.h"

#include <cassert>

namespace {
TShellRecorder* activeRecorder = nullptr;
}

TShellRecorder::TShellRecorder() {
    assert(activeRecorder == nullptr);
    activeRecorder = this;
}

TShellRecorder::~TShellRecorder() {
    activeRecorder = nullptr;
}

TShellRecorder* TShellRecorder::Active() {
    return activeRecorder;
}
