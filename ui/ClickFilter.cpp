/*
 * Runs the stored callback when the left button is released inside a watched widget, and lets the
 * event travel on to it.
 */
#include "ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>
#include <utility>

TClickFilter::TClickFilter(QWidget* target, std::function<void()> onClick, QWidget* extra)
    : QObject(target), onClick_(std::move(onClick)) {
    target->installEventFilter(this);
    if (extra != nullptr) extra->installEventFilter(this);
}

bool TClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        // Both are in the widget's own coordinates, so a press dragged outside before release is
        // no click.
        if (release->button() == Qt::LeftButton &&
            widget->rect().contains(release->position().toPoint())) {
            onClick_();
        }
    }
    return QObject::eventFilter(watched, event);
}
