#include "BitBtn.h"

#include <QIcon>
#include <QKeyEvent>

TBitBtn::TBitBtn(const QString& caption, const QIcon& picture, QWidget* parent)
    : QPushButton(picture, caption, parent) {
    setIconSize(QSize(16, 16));
    setAutoDefault(false);
    setDefault(false);
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    // Qt presses a focused button on Enter only when it may be a default
    // button; these buttons never are, yet Enter presses the focused one. The
    // keypad's Enter carries the keypad modifier and counts as plain Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && held == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
