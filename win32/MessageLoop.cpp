/*
 * Pumps the thread's messages, giving dialog keys first claim.
 */
#include "MessageLoop.h"

void HandleMessage(MSG& message) {
    // Messages name the focused control; IsDialogMessageW needs the top-level window around it.
    HWND window = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (window != nullptr && ::IsDialogMessageW(window, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

int RunMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) HandleMessage(message);
    return static_cast<int>(message.wParam);
}
