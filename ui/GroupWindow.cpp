#include "GroupWindow.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Qt names the window's owner as its transient parent whenever the window is
// made; cleared as the window is about to be shown, the window system hears of
// no owner but the program's group.
class TOwnerlessOnShow final : public QObject {
  public:
    explicit TOwnerlessOnShow(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWindow* handle = static_cast<QWidget*>(watched)->windowHandle();
            if (handle != nullptr) handle->setTransientParent(nullptr);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void StandBesideMainWindow(QWidget* window) {
    window->installEventFilter(new TOwnerlessOnShow(window));
}
