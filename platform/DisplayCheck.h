#pragma once

#include <optional>
#include <string>
#include <vector>

// Which of Qt's window-system backends the program starts on, and whether it
// can start at all, decided from the environment before the application object
// exists (Qt's own failure to open a display aborts the process).

// The variables that decide it; an empty value counts as unset, as it does for
// Qt and libxcb.
struct TDisplayEnvironment {
    std::optional<std::string> QtPlatform;      // QT_QPA_PLATFORM: the user's choice of backend
    std::optional<std::string> Display;         // DISPLAY: the X server
    std::optional<std::string> WaylandDisplay;  // WAYLAND_DISPLAY: the Wayland compositor
    std::optional<std::string> SessionType;     // XDG_SESSION_TYPE: "x11", "wayland", ...

    // The process's own environment.
    static TDisplayEnvironment FromProcess();
};

// What start-up does about the backend.
struct TDisplayPlan {
    // The backend to ask Qt for (QT_QPA_PLATFORM), when the program chooses.
    std::optional<std::string> ChosenPlatform;
    // The X server to open before starting, to see whether it answers: set when
    // the program will run on X11.
    std::optional<std::string> X11Display;
    // The Wayland compositor to reach before starting, to see whether it
    // answers and Qt's Wayland plugin is there: set when the program will run
    // on Wayland.
    std::optional<std::string> WaylandDisplay;
    // True when no display at all is named and no display-less backend
    // (offscreen, minimal, vnc, ...) was chosen: the window cannot open.
    bool NoDisplay = false;
};

// The plan for an environment. Qt's Wayland backend can neither keep a window
// above the others nor place it, so in a Wayland session that also offers an X
// server (XWayland) the program asks for X11, unless the user chose a backend:
//   WAYLAND_DISPLAY=wayland-0 DISPLAY=:0              -> xcb, open :0
//   XDG_SESSION_TYPE=wayland DISPLAY=:0               -> xcb, open :0
//   WAYLAND_DISPLAY=wayland-0 (no DISPLAY)            -> wayland, reach wayland-0
//   QT_QPA_PLATFORM=wayland DISPLAY=:0 ...            -> the user's choice, reach wayland-0
//   DISPLAY=:1                                        -> Qt's choice (X11), open :1
//   QT_QPA_PLATFORM=xcb (no DISPLAY)                  -> no display
//   QT_QPA_PLATFORM=offscreen                         -> the user's choice, nothing to open
//   nothing set                                       -> no display
TDisplayPlan PlanDisplay(const TDisplayEnvironment& environment);

// True when the X server `display` (":0", "host:1.0") accepts a connection.
bool CanOpenX11Display(const std::string& display);

// True when the Wayland compositor `display` accepts a connection on its
// socket: `display` itself where it is an absolute path, otherwise that name in
// `runtimeDirectory` (XDG_RUNTIME_DIR), as libwayland looks for it.
//   "wayland-0", "/run/user/1000"  -> /run/user/1000/wayland-0
//   "/tmp/compositor", anything    -> /tmp/compositor
bool CanReachWaylandDisplay(const std::string& display,
                            const std::optional<std::string>& runtimeDirectory);

// True when one of `folders` (Qt's platform-plugin folders) holds one of Qt's
// Wayland backends, such as libqwayland-generic.so.
bool HasWaylandPlugin(const std::vector<std::string>& folders);

// The folders where Qt looks for its platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH,
// and "platforms" under each of its plugin folders (QT_PLUGIN_PATH and its own).
std::vector<std::string> PlatformPluginFolders();

// Carries out the plan for this process: puts the chosen backend in
// QT_QPA_PLATFORM and checks that the display opens (on Wayland: that the
// compositor answers and Qt's Wayland plugin is installed). Returns an empty
// string when the window can start, otherwise why it cannot, in a few words
// ("no display is set", "the display :99 cannot be opened", "the Wayland
// compositor wayland-0 does not answer").
std::string PrepareDisplay();
