#include "ModalAnswerer.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

TModalAnswerer::TModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, &TModalAnswerer::Look);
    timer_.start(10);
}

void TModalAnswerer::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // A long run's progress window is modal too; the tests drive it themselves.
    if (qobject_cast<QMessageBox*>(modal) == nullptr &&
        qobject_cast<QFileDialog*>(modal) == nullptr)
        return;
    if (answered_) {
        // The file dialog fills in its name box as it reads the folder, which
        // can undo a choice made too early; answer again, as a user would.
        if (modal == answeredWindow_) answer_(modal);
        return;
    }
    answered_ = true;
    answeredWindow_ = modal;
    ClassName = QString::fromLatin1(modal->metaObject()->className());
    Title = modal->windowTitle();
    ApplicationModal = modal->windowModality() == Qt::ApplicationModal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Text = box->text();
        OkIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        if (box->button(QMessageBox::Ok)) OkCaption = box->button(QMessageBox::Ok)->text();
        if (box->button(QMessageBox::Cancel))
            CancelCaption = box->button(QMessageBox::Cancel)->text();
        IconKind = box->icon();
        HasIcon = box->icon() != QMessageBox::NoIcon;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name != nullptr && !name->text().isEmpty()) {
            OfferedFile = dialog->directory().absoluteFilePath(name->text());
        }
    }
    answer_(modal);
}

std::function<void(QWidget*)> TModalAnswerer::ChooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        // Typed into the name box, as a user would; the dialog's own selectFile()
        // leaves the box alone while it has the focus.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name != nullptr) name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

std::function<void(QWidget*)> TModalAnswerer::CancelDialog() {
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    };
}

namespace {

std::function<void(QWidget*)> PressButton(QMessageBox::StandardButton which) {
    return [which](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr && box->button(which) != nullptr) {
            box->button(which)->click();
        } else {
            modal->close();
        }
    };
}

}  // namespace

std::function<void(QWidget*)> TModalAnswerer::PressOk() {
    return PressButton(QMessageBox::Ok);
}

std::function<void(QWidget*)> TModalAnswerer::PressCancel() {
    return PressButton(QMessageBox::Cancel);
}

std::function<void(QWidget*)> TModalAnswerer::PressEscape() {
    return [](QWidget* modal) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &press);
    };
}
