#pragma once

#include <QString>
#include <optional>

class QDropEvent;
class QWidget;

// Makes `window` a target for files dragged from the file manager, or stops it
// being one. A drag is taken only when it carries at least one local file or
// folder and its source lets it be copied, and always as a copy (a drag that
// offers only a move or a link is refused, so no source deletes or relinks the
// original); the drop itself then reaches the window's own event
// handling as a QEvent::Drop, wherever on the window it lands (the window's
// boxes stop taking drops of their own).
void DragAcceptFiles(QWidget* window, bool accept);

// The path of the first local file or folder of a drop, in the order in which
// the file manager lists them, taken whole; nothing when the drop carries none,
// or when its source does not let it be copied.
//   file:///home/u/a.txt, file:///home/u/b.txt  -> "/home/u/a.txt"
//   https://example.com/a.txt                   -> nothing
//   file:///home/u/a.txt offered as a move only -> nothing
std::optional<QString> DragQueryFirstFile(const QDropEvent& drop);

// Releases a drop: tells the source whether its data were taken. A taken drop
// is answered as a copy, whatever the source proposed: the file is only read,
// and a source told "moved" may delete the original.
void DragFinish(QDropEvent& drop, bool taken);
