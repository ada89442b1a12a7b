#pragma once

#include <QFont>

// The windows' font: a plain sans face with an 11-pixel character height, and a
// CJK face for the Chinese texts, which the sans faces lack.
QFont WindowFont();

// The usage text's font: a Song-style CJK face where one is installed, with a
// 16-pixel character height.
QFont MemoFont();
