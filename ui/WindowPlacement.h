#pragma once

class QWidget;

// Moves a window that has not been shown yet to the centre of its screen, its
// frame included: left = (screen width - frame width) / 2 and top likewise,
// remainders dropped, neither below 0. The frame's size is known only once the
// window manager has framed the window, so the window is centred again when it
// learns it, during its first showing. Later showings keep wherever the window
// was last.
void CentreOnScreen(QWidget* window);

// Gives a window the desktop's button-face colour as its background.
void UseButtonFaceBackground(QWidget* window);
