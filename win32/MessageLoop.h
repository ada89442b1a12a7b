#pragma once

#include <windows.h>

// Takes and dispatches the thread's messages until WM_QUIT, and returns its
// code. Keys that move between controls (Tab, arrows) and press buttons
// (Return) go to the window that holds the focus, as in a dialog.
int RunMessageLoop();

// One message, as the loop handles it.
void HandleMessage(MSG& message);
