#pragma once

#include <windows.h>

// The windows' fonts at a window's resolution, each in the first face of its
// list that the system has (the last one always answers: Windows maps an
// unknown face to its own). The caller owns the font (DeleteObject).

// Labels and buttons: a Chinese UI face, 12 pixels at 96 dpi, where the
// ideographs of "文件" and "计算器" are still whole.
HFONT CreateWindowFont(UINT dpi);

// The result boxes and the file box: a plain face whose digits are narrow,
// 11 pixels at 96 dpi, that BoxTextFit makes smaller for a long result.
HFONT CreateBoxFont(UINT dpi);
// The same face at `pixels` (character height, at the window's resolution).
HFONT CreateBoxFontAt(int pixels);

// The usage text: a Song face, its lines 16 pixels apart at 96 dpi (a Song
// face's 16-pixel characters; a face with taller lines is made smaller).
HFONT CreateMemoFont(UINT dpi);
