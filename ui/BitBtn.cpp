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
    // button; these buttons never are, yet Enter presses the focused one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
