#pragma once

class QLineEdit;
class QWidget;

// What screen readers are told of the program's windows and boxes, where Qt's
// own account falls short.

// `window`, a top-level widget of a plain widget class, is told as a window,
// not as a filler pane.
void ExposeAsWindow(QWidget* window);

// `box`, a read-only edit box, is told as read-only text only, not also as
// editable, which Qt reports for every edit box. Its whole text is its value
// and its text, whatever part of it the box shows. To be called before Qt first
// describes the box (setReadOnly does), as Qt keeps that description.
void ExposeAsReadOnlyText(QLineEdit* box);
