#include "BackgroundRun.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "DataFile.h"
#include "ProgressRules.h"
#include "RunControl.h"
#include "RunProgress.h"
#include "RunStatistics.h"

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Watches every event of the program while a run lasts: input goes only to the
// progress window, once it is shown, and a close of the run's window stops the
// run (that window never refuses to close).
class TRunGuard final : public QObject {
  public:
    TRunGuard(QWidget* window, TRunControl& control) : window_(window), control_(control) {}

    void AllowInputTo(QWidget* progress) { progress_ = progress; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Close && receiver == window_) control_.Stop();
        if (!IsUserInput(event->type()) || ForProgressWindow(receiver)) return false;
        // Dropped as a blocked window's input is; a drag is told it was refused.
        event->setAccepted(!(event->type() == QEvent::DragEnter ||
                             event->type() == QEvent::DragMove || event->type() == QEvent::Drop));
        return true;
    }

  private:
    bool ForProgressWindow(QObject* receiver) const {
        if (progress_ == nullptr) return false;
        if (receiver == progress_->windowHandle()) return true;
        for (QObject* object = receiver; object != nullptr; object = object->parent()) {
            if (object == progress_) return true;
        }
        return false;
    }

    QWidget* const window_;
    TRunControl& control_;
    QPointer<QWidget> progress_;
};

}  // namespace

TRunOutcome RunStatisticsInBackground(QWidget* window, const std::string& path) {
    // Opened once, here: the run reads the file whose size the progress
    // window shows. Opening never waits, not even for a FIFO's writer.
    TDataFile file(path, true);
    const std::optional<std::uint64_t> size = KnownSize(file);
    TRunControl control;
    TRunGuard guard(window, control);
    QCoreApplication::instance()->installEventFilter(&guard);

    QEventLoop loop;
    std::atomic<bool> finished{false};
    TRunOutcome outcome;
    std::exception_ptr failure;
    std::thread reader([&] {
        try {
            outcome = RunStatistics(std::move(file), &control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // However this function is left, the reader is joined before the objects
    // it uses go.
    const auto joinReader = qScopeGuard([&] {
        if (!reader.joinable()) return;
        control.Stop();
        reader.join();
    });

    std::unique_ptr<TRunProgress> progress;
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout,
                     [&] { progress->ShowBytesRead(control.BytesRead()); });
    QTimer::singleShot(kProgressDelayMs, Qt::PreciseTimer, &loop, [&] {
        if (control.Stopped()) return;
        progress = std::make_unique<TRunProgress>(size, window);
        QObject::connect(progress.get(), &QDialog::rejected, [&control] { control.Stop(); });
        guard.AllowInputTo(progress.get());
        progress->ShowBytesRead(control.BytesRead());
        progress->show();
        progress->activateWindow();
        refresh.start(kProgressRefreshMs);
    });

    loop.exec();
    // The loop also ends when the program is asked to quit: the run then stops.
    if (!finished.load()) control.Stop();
    reader.join();
    QCoreApplication::instance()->removeEventFilter(&guard);
    refresh.stop();
    if (progress) {
        progress.reset();
        if (window->isVisible()) window->activateWindow();
    }

    if (failure) std::rethrow_exception(failure);
    // A stop that came too late to cut the run short still counts as a stop.
    if (control.Stopped()) {
        TRunOutcome cancelled;
        cancelled.Kind = roCancelled;
        return cancelled;
    }
    return outcome;
}
