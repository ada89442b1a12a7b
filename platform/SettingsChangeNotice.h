#pragma once

#include <QObject>
#include <functional>

// Calls `onChange` whenever the desktop announces that the user's regional
// settings changed (Qt's QEvent::LocaleChange, sent to the application and
// passed on to its windows; each announcement calls `onChange` once).
// Lives as long as the application object, its parent.
class TSettingsChangeNotice final : public QObject {
  public:
    explicit TSettingsChangeNotice(std::function<void()> onChange);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onChange_;
};
