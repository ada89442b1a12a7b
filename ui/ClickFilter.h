#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Reports clicks on a widget that has no click signal of its own: a press and a
// release of the primary mouse button, both inside it. Qt sends the release to
// the widget that took the press, so a release inside means both were inside.
// It watches `target` and `extra` (for instance a scroll area's viewport), and
// lives as long as `target`.
class TClickFilter final : public QObject {
  public:
    TClickFilter(QWidget* target, std::function<void()> onClick, QWidget* extra = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onClick_;
};
