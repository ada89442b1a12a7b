#pragma once

#include <windows.h>

#include <initializer_list>

// One font for a group of edit boxes in which each box's whole text shows:
// the boxes' face at `pixels` (their size at the window's resolution) where
// every text fits, otherwise the same face made just small enough that the
// longest text ends inside its box. The boxes of one result so show their
// digits at one size:
//   mean "1.33333333333333"        -> the face at `pixels`
//   mean "-1.56473654625137E-308"  -> a smaller face in all four boxes
// The font is set on the boxes and returned; the caller owns it and deletes
// the one it replaces.
HFONT FitTextsInBoxes(std::initializer_list<HWND> boxes, int pixels);
