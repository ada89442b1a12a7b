#pragma once

#include <windows.h>

#include <string_view>

// A button picture by its name ("browse", "execute", "calculator",
// "instructions", "close") as an icon for a window at `dpi`, the caller's to
// destroy (DestroyIcon). Pixels in the colour of the picture's bottom-left
// pixel are transparent, so the button face shows through.
//
// Each picture is drawn at 16 and at 32 pixels; no pixel is ever blended, so
// the art stays crisp: the largest whole multiple of either drawing that is no
// larger than 16 pixels at `dpi`, the 32-pixel drawing where both are as
// large.
//   96 dpi (100 %) -> the 16-pixel drawing
//   144 dpi (150 %) -> the 16-pixel drawing, unscaled (a 24-pixel picture
//                      would blend or double every other pixel)
//   192 dpi (200 %) -> the 32-pixel drawing
//   288 dpi (300 %) -> the 16-pixel drawing, each pixel 3 x 3
// An unknown name gives nullptr.
HICON CreateButtonPicture(std::string_view name, UINT dpi);

// The picture's side in pixels at `dpi`, by the rule above.
int ButtonPictureSide(UINT dpi);
