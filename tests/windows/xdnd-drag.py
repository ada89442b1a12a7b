#!/usr/bin/python3
"""Drags files onto the X window under a point of the screen, as a file
manager does, through the XDND protocol: the files are offered as
text/uri-list (file:// URIs) and handed over when the target asks for them.

    xdnd-drag.py X Y FILE...

X and Y are root coordinates. The target is the innermost window under the
point that says it takes drops (XdndAware). Exits 0 once the target reports
the drop finished; 1 when no window there takes drops, when the target
refuses the drop, or when it does not answer within a few seconds.
"""
import sys
import time
import urllib.parse

from Xlib import X, display
from Xlib.protocol import event

ANSWER_SECONDS = 5
XDND_VERSION = 5


def drop_target(disp, x, y):
    """The innermost window at (x, y) that has XdndAware, and its version."""
    aware = disp.intern_atom("XdndAware")
    window = disp.screen().root
    found = None
    while window:
        prop = window.get_full_property(aware, X.AnyPropertyType)
        if prop is not None and prop.value:
            found = (window, int(prop.value[0]))
        child = window.translate_coords(disp.screen().root, x, y).child
        window = disp.create_resource_object("window", child.id) if child else None
    return found


def send(disp, target, source, name, data):
    message = event.ClientMessage(
        window=target, client_type=disp.intern_atom(name), data=(32, [source.id] + data))
    target.send_event(message, event_mask=0)
    disp.flush()


def wait_for(disp, wanted, on_request):
    """The next client message named `wanted`, answering selection requests."""
    name = disp.intern_atom(wanted)
    deadline = time.monotonic() + ANSWER_SECONDS
    while time.monotonic() < deadline:
        while disp.pending_events():
            e = disp.next_event()
            if e.type == X.SelectionRequest:
                on_request(e)
            elif e.type == X.ClientMessage and e.client_type == name:
                return e
        time.sleep(0.02)
    return None


def main():
    x, y = int(sys.argv[1]), int(sys.argv[2])
    uris = "".join(
        "file://" + urllib.parse.quote(path) + "\r\n" for path in sys.argv[3:]).encode()
    disp = display.Display()
    source = disp.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    uri_list = disp.intern_atom("text/uri-list")
    selection = disp.intern_atom("XdndSelection")
    source.set_selection_owner(selection, X.CurrentTime)

    def hand_over(request):
        """Writes the URIs where the target asks for them."""
        prop = request.property
        if request.target == uri_list:
            request.requestor.change_property(prop, uri_list, 8, uris)
        else:
            prop = X.NONE
        reply = event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection,
            target=request.target, property=prop)
        request.requestor.send_event(reply)
        disp.flush()

    found = drop_target(disp, x, y)
    if found is None:
        print(f"xdnd-drag: no window at {x},{y} takes drops")
        return 1
    target, version = found
    version = min(version, XDND_VERSION)
    send(disp, target, source, "XdndEnter", [version << 24, uri_list, 0, 0])
    send(disp, target, source, "XdndPosition",
         [0, (x << 16) | y, X.CurrentTime, disp.intern_atom("XdndActionCopy")])
    status = wait_for(disp, "XdndStatus", hand_over)
    if status is None or not status.data[1][1] & 1:
        send(disp, target, source, "XdndLeave", [0, 0, 0, 0])
        print("xdnd-drag: the window refused the drop" if status else "xdnd-drag: no status")
        return 1
    send(disp, target, source, "XdndDrop", [0, X.CurrentTime, 0, 0])
    if wait_for(disp, "XdndFinished", hand_over) is None:
        print("xdnd-drag: the drop did not finish")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
