#include "SettingsChangeNotice.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

TSettingsChangeNotice::TSettingsChangeNotice(std::function<void()> onChange)
    : QObject(QCoreApplication::instance()), onChange_(std::move(onChange)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool TSettingsChangeNotice::eventFilter(QObject* watched, QEvent* event) {
    // The application passes the notice on to every widget; only the
    // application's own copy counts, so that one change means one call.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
        onChange_();
    }
    return QObject::eventFilter(watched, event);
}
