#pragma once

#include <QIcon>
#include <QString>

// A button picture from the program's resources by its name ("browse",
// "execute", "calculator", "instructions", "close"). Each file holds two 16 x 16
// images side by side: the picture and its greyed copy, which the icon shows for
// a disabled button. Pixels in the colour of the bottom-left pixel are
// transparent, so the button face shows through.
QIcon ButtonPicture(const QString& name);

// The program's icon: the ruler and set square at 16, 32 and 48 pixels.
QIcon ProgramIcon();

// A blank icon, for a window that shows none in its title bar: a window without
// an icon of its own would take the program's, or the window manager's own.
QIcon BlankIcon();
