#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The desktop's open-file dialog as a component of a window. Every file is
// listed, the dialog can be resized, one file is chosen, and neither the file
// nor its folder has to exist. It remembers the name last chosen in it and
// offers it again the next time (nothing the first time).
class TOpenDialog final : public QObject {
  public:
    explicit TOpenDialog(QWidget* owner);

    // Shows the dialog, application-modal. On confirm returns true and FileName()
    // is the chosen file's full path; on cancel returns false and FileName()
    // keeps the name chosen before.
    bool Execute();
    const QString& FileName() const { return fileName_; }

  private:
    QWidget* owner_;
    QString fileName_;
};
