#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QFileDialog;
class QMessageBox;
class QWidget;

// Answers the next open-file dialog or message box that a command opens, the way a
// user would, and notes what it showed. It watches from the moment it is made
// until it is destroyed and answers only the first message box or open-file
// dialog it sees, so make it just before the command.
class TModalAnswerer final : public QObject {
  public:
    // Picks a file (or cancels, with an empty name) in the next open-file dialog.
    static std::function<void(QWidget*)> ChooseFile(const QString& path);
    static std::function<void(QWidget*)> CancelDialog();
    // Presses a button of the next message box.
    static std::function<void(QWidget*)> PressOk();
    static std::function<void(QWidget*)> PressCancel();
    static std::function<void(QWidget*)> PressEscape();

    explicit TModalAnswerer(std::function<void(QWidget*)> answer);

    bool Answered() const { return answered_; }
    // What the answered window showed.
    QString ClassName;
    QString Title;
    QString Text;         // a message box's text
    QString OfferedFile;  // a file dialog's file name on opening, as a full path
    bool ApplicationModal = false;
    bool OkIsDefault = false;  // a message box's default button is OK
    QString OkCaption;         // the captions of a message box's OK and Cancel
    QString CancelCaption;     // buttons, empty where it has none
    bool HasIcon = false;      // a message box shows an icon
    int IconKind = 0;          // QMessageBox::Icon of a message box

  private:
    void Look();

    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    bool answered_ = false;
    QPointer<QWidget> answeredWindow_;
};
