#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// A button picture from the program's resources by its name ("browse",
// "execute", "calculator", "instructions", "close"), for a button whose face
// has the colour `face`. Each file holds two 16 x 16 images side by side: the
// picture and its greyed copy, which the icon shows for a disabled button; a
// second file, "<name>-32", holds the same drawn at 32 x 32, which the icon
// shows at a scale factor of 2. Pixels in the colour of the bottom-left pixel
// are transparent, so the button face shows through. On a dark face the blues
// of the arrows are lightened until they stand out as text would, and the red
// until it stands out as a graphic must (ReadableColour.h); on a light one
// every colour stays as drawn. `face` is best the lightest colour the style
// paints on a button face (PaintedFace.h), where a lightened colour stands out
// least.
QIcon ButtonPicture(const QString& name, const QColor& face);

// The program's icon: the ruler and set square drawn at 16, 32 and 48 pixels;
// at a scale factor of 2 a 16-pixel icon shows the 32-pixel drawing.
QIcon ProgramIcon();

// A blank icon, for a window that shows none in its title bar: a window without
// an icon of its own would take the program's, or the window manager's own.
QIcon BlankIcon();
