#pragma once

class QLineEdit;

// Keeps the whole of a box's text in view, from now on, whenever its text
// changes: the box's own face where the text fits, otherwise the same face made
// just small enough that the text ends a little before the box's inner edge.
// A result box shows the end of a long mean only when its exponent shows too:
//   "1.33333333333333"       -> the box's 11-pixel face
//   "-1.56473654625137E-308" -> about 9 pixels, all of it in view, not "…E-3"
void ShrinkTextToFit(QLineEdit* box);
