#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Control texts in the program's UTF-8, and sizes in the pixels of a window's
// resolution. Every text goes through the W functions, so no text depends on
// the system's ANSI code page.

// A window's text, whole, however long.
std::wstring WideWindowText(HWND window);
std::string WindowText(HWND window);
void SetControlText(HWND window, std::string_view text);

// A length given for 96 pixels per inch, at `dpi`:
//   Scaled(21, 96) -> 21    Scaled(21, 144) -> 32    Scaled(21, 192) -> 42
int Scaled(int length, UINT dpi);
