#pragma once

class QWidget;

// Moves a window that has not been shown yet to the centre of its screen:
// left = (screen width - window width) / 2 and top likewise, remainders dropped,
// neither below 0. Later showings keep wherever the window was last.
void CentreOnScreen(QWidget* window);

// Gives a window the desktop's button-face colour as its background.
void UseButtonFaceBackground(QWidget* window);
