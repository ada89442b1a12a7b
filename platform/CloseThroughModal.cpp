/*
 * Watches the raw X11 events of the application and turns a window manager's request to close one
 * particular window into a queued close() on it. The constructor looks up the two atoms that mark
 * such a request and installs the filter only if there is an X11 connection and both atoms exist;
 * the filter then compares each client message with them.
 */
#include "CloseThroughModal.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
    // The 1 asks only for an atom that already exists, so an unknown name yields 0, the same as a
    // failed request.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

TCloseThroughModal::TCloseThroughModal(QWidget* window) : window_(window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    protocolsAtom_ = InternAtom(x11->connection(), "WM_PROTOCOLS");
    deleteWindowAtom_ = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
    if (protocolsAtom_ != 0 && deleteWindowAtom_ != 0)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TCloseThroughModal::~TCloseThroughModal() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TCloseThroughModal::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || window_ == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, as close requests are, so it is masked
    // off before the comparison.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != protocolsAtom_ ||
        request->data.data32[0] != deleteWindowAtom_)
        return false;
    const QWindow* handle = window_->windowHandle();
    // Requests for other windows go on to Qt untouched.
    if (handle == nullptr || request->window != handle->winId()) return false;
    // Closed from the event loop, not from inside the window system's event
    // handling, as any other close is.
    QMetaObject::invokeMethod(
        window_,
        [window = window_] {
            if (window) window->close();
        },
        Qt::QueuedConnection);
    // Keeps the message from Qt's own handling, so the queued call is the only answer to it.
    return true;
}
