#pragma once

#include <windows.h>

#include <string_view>

// The program's boxes over `owner`, which they disable while they are shown.

// A stop box with OK, under the application title.
void ShowErrorBox(HWND owner, std::string_view text);

// A question with 确定 and 取消, 确定 the default, no icon; true for 确定.
// Escape and the close box answer 取消.
bool AskOkCancel(HWND owner, std::string_view caption, std::string_view question);

// For a handler's catch (...): the exception that escaped it, in the stop box
// over `owner` and the program goes on. Its message ends in a full stop unless
// it is empty or ends in a character at or below '.' ("!", "." ...); an
// exception that is no std::exception shows an empty box.
void ShowEscapedException(HWND owner);
