#include "BoxTextFit.h"

#include <algorithm>

#include "WindowFonts.h"
#include "WindowText.h"

namespace {

// Room left after the text for the caret and a blank pixel, at 96 dpi.
constexpr int kRoomAfterText = 3;

// The width a box shows its text in without scrolling: its client area less
// its left and right margins.
int TextRoom(HWND box) {
    RECT client{};
    ::GetClientRect(box, &client);
    const auto margins = static_cast<DWORD>(::SendMessageW(box, EM_GETMARGINS, 0, 0));
    return client.right - LOWORD(margins) - HIWORD(margins) -
           Scaled(kRoomAfterText, ::GetDpiForWindow(box));
}

int TextWidth(HDC context, HFONT font, const std::wstring& text) {
    const HGDIOBJ before = ::SelectObject(context, font);
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(context, before);
    return size.cx;
}

// True when every box's text fits in it at `font`.
bool AllFit(HDC context, HFONT font, std::initializer_list<HWND> boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [&](HWND box) {
        return TextWidth(context, font, WideWindowText(box)) <= TextRoom(box);
    });
}

}  // namespace

HFONT FitTextsInBoxes(std::initializer_list<HWND> boxes, int pixels) {
    HDC context = ::GetDC(*boxes.begin());
    HFONT font = CreateBoxFontAt(pixels);
    // Each pixel smaller is a new face size whose advances hinting rounds its
    // own way: measured, not scaled.
    while (pixels > 4 && !AllFit(context, font, boxes)) {
        ::DeleteObject(font);
        font = CreateBoxFontAt(--pixels);
    }
    ::ReleaseDC(*boxes.begin(), context);
    for (HWND box : boxes) ::SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return font;
}
