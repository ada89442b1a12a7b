#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Moves `window` so that its frame, as far as it is known, is centred.
void Centre(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    const int left = std::max(0, (area.width() - size.width()) / 2);
    const int top = std::max(0, (area.height() - size.height()) / 2);
    // For a window, move() places the frame's top-left corner.
    window->move(area.left() + left, area.top() + top);
}

// The window manager tells the size of a window's frame only once it has taken
// the window on, as it is first shown: until the window is first hidden, each
// new frame size (which a fixed-size window gets only from its frame) centres
// it again. A move by the user leaves the size as it is.
class TFirstShowingCentring final : public QObject {
  public:
    explicit TFirstShowingCentring(QWidget* window)
        : QObject(window), window_(window), centredSize_(window->frameGeometry().size()) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                if (window_->frameGeometry().size() != centredSize_) {
                    centredSize_ = window_->frameGeometry().size();
                    Centre(window_);
                }
                break;
            case QEvent::Hide:
                deleteLater();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    QWidget* window_;
    QSize centredSize_;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
    Centre(window);
    new TFirstShowingCentring(window);
}

void UseButtonFaceBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
