#pragma once

#include <windows.h>

// Gives `window` a dark title bar when the user chose the dark mode for
// programs (AppsUseLightTheme 0 in the user's personalisation settings), the
// light one otherwise; called again when the settings change.
void FollowSystemTitleBarTheme(HWND window);
