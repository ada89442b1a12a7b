#pragma once

#include <QList>

class QLineEdit;

// Keeps the whole of each box's text in view, from now on, whenever one of
// their texts changes, all the boxes in one face: their own face where every
// text fits, otherwise the same face made just small enough that the longest
// text ends a little before its box's inner edge. The boxes of one result so
// show their digits at one size, however long each text is:
//   mean "1.33333333333333"            -> the boxes' 11-pixel face
//   mean "-1.56473654625137E-308"      -> about 9 pixels in every box, the
//                                         mean all in view, not "…E-3"
// Each box's tool tip shows its whole text at the tool tips' normal size
// (none while the box is empty).
void ShrinkTextsToFit(const QList<QLineEdit*>& boxes);
