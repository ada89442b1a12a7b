#pragma once

#include <QFont>

// The windows' font: a plain sans face with an 11-pixel character height, and a
// CJK face for the Chinese texts, which the sans faces lack. Faces whose lines
// are compact come first; TLabel keeps a taller face's glyphs inside the
// 13-pixel labels.
QFont WindowFont();

// The boxes' font: the window's 11-pixel size in a face with narrow digits, so
// that a 15-digit mean ("1.33333333333333", about 78 pixels) shows whole in a
// 97-pixel box.
QFont BoxFont();

// The usage text's font: a Song-style CJK face where one is installed, with a
// 16-pixel character height; compact faces first. The memo sets its lines 16
// pixels apart whatever face the desktop supplies.
QFont MemoFont();
