#pragma once

#include <QPushButton>

class QIcon;

// A push button with a 16 x 16 picture left of its caption. It is never the
// window's default or cancel button: Enter and the space bar press it only
// while it has the focus.
class TBitBtn final : public QPushButton {
  public:
    TBitBtn(const QString& caption, const QIcon& picture, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
