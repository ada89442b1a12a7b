/*
 * Shows UTF-8 text in the system's modal message boxes; an escaped exception is reduced to its
 * message and ends in the same stop box.
 */
#include "MessageBoxes.h"

#include <exception>
#include <string>

#include "WindowTexts.h"
#include "system/WideText.h"

using system_calls::WideFromUtf8;

void ShowErrorBox(HWND owner, std::string_view text) {
    ::MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(kApplicationTitle).c_str(),
                  MB_OK | MB_ICONERROR);
}

bool AskOkCancel(HWND owner, std::string_view caption, std::string_view question) {
    return ::MessageBoxW(owner, WideFromUtf8(question).c_str(), WideFromUtf8(caption).c_str(),
                         MB_OKCANCEL | MB_DEFBUTTON1) == IDOK;
}

void ShowEscapedException(HWND owner) {
    std::string text;
    try {
        // Rethrows the exception being handled, so call this only from inside a catch block;
        // elsewhere it ends the program.
        throw;
    } catch (const std::exception& error) {
        text = error.what();
        if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    } catch (...) {
    }
    ShowErrorBox(owner, text);
}
