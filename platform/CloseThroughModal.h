#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <cstdint>

class QWidget;

// Lets the window manager's request to close `window` (its close button, its
// menu, Alt+F4) reach it while a modal window of the program blocks it, for as
// long as this object lives: the window then closes as if nothing blocked it.
//
// Qt drops every close request that the window system sends to a blocked
// window. On Wayland the request already arrives as the window's own close,
// which Qt lets through; on X11 it arrives as the WM_DELETE_WINDOW message,
// which this filter answers before Qt drops it. Elsewhere it does nothing.
class TCloseThroughModal final : public QAbstractNativeEventFilter {
  public:
    explicit TCloseThroughModal(QWidget* window);
    ~TCloseThroughModal() override;
    TCloseThroughModal(const TCloseThroughModal&) = delete;
    TCloseThroughModal& operator=(const TCloseThroughModal&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    // The X11 atoms of the request; 0 where the program is not on X11.
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t deleteWindowAtom_ = 0;
};
