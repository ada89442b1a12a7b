/*
 * Runs a file dialog built afresh for each call; only the chosen name outlives it.
 */
#include "OpenDialog.h"

#include <QFileDialog>

TOpenDialog::TOpenDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TOpenDialog::Execute() {
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    // first() needs a non-empty list, so confirming without a file counts as a cancel.
    if (chosen.isEmpty()) return false;
    fileName_ = chosen.first();
    return true;
}
