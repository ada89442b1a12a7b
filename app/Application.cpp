/*
 * Wraps Qt's event delivery; an event whose handler threw counts as not handled, since notify then
 * returns false.
 */
#include "Application.h"

#include "EscapedError.h"

TApplication::TApplication(char* programName)
    : TProgramNameOnly(programName), QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowEscapedError();
        return false;
    }
}
