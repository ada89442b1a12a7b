#pragma once

class QWidget;

// Makes `window`, a dialog window of the program, stand for the window manager
// beside the program's main window rather than under it, from its next showing
// on: on X11 it is then transient for the program's window group, not for the
// main window. The window manager still keeps it above the program's windows,
// and gives it no taskbar button, but minimising it no longer minimises the
// main window with it (some window managers minimise a window together with
// the window it is transient for, and offer a minimise button on every
// dialog), and minimising the main window no longer takes it along: the main
// window does that itself where it should. Its Qt parent, position and
// modality stay as they are.
void StandBesideMainWindow(QWidget* window);
