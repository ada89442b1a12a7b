/*
 * Builds modal message boxes on the stack and runs each until it is dismissed. The error box picks
 * an owner and completes its message, then goes through the same stop box that callers can use
 * directly.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString ErrorBoxText(const QString& message) {
    // The empty test comes first because `back()` needs a character. In "3.5" the last one, '5'
    // (0x35), is above '.' (0x2E), so a stop is added.
    if (message.isEmpty() || message.back().unicode() <= u'.') return message;
    return message + u'.';
}

void ShowErrorBox(QWidget* mainWindow, const QString& caption, const QString& message) {
    // An owned box stands above its owner, also when the owner is always on top.
    QWidget* owner = QApplication::activeWindow();
    // A hidden main window is passed over, leaving the box without an owner.
    if (owner == nullptr && mainWindow != nullptr && mainWindow->isVisible()) owner = mainWindow;
    ShowStopBox(owner, caption, ErrorBoxText(message));
}

void ShowStopBox(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

bool AskOkCancel(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
