#include "DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The first backend that QT_QPA_PLATFORM names: it holds a ';'-separated list
// to try in turn, each name followed by ':' and its options.
std::string_view FirstBackend(std::string_view platforms) {
    platforms = platforms.substr(0, platforms.find(';'));
    return platforms.substr(0, platforms.find(':'));
}

// The compositor that libwayland connects to: WAYLAND_DISPLAY, or "wayland-0"
// where it is unset.
std::string WaylandDisplayOf(const TDisplayEnvironment& environment) {
    return environment.WaylandDisplay.value_or("wayland-0");
}

}  // namespace

TDisplayEnvironment TDisplayEnvironment::FromProcess() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            Variable("XDG_SESSION_TYPE")};
}

TDisplayPlan PlanDisplay(const TDisplayEnvironment& environment) {
    TDisplayPlan plan;
    if (environment.QtPlatform) {
        // The user's choice stands; an X11 or a Wayland choice is checked.
        const std::string_view backend = FirstBackend(*environment.QtPlatform);
        if (backend == "xcb") {
            plan.X11Display = environment.Display;
            plan.NoDisplay = !environment.Display;
        } else if (backend.starts_with("wayland")) {
            plan.WaylandDisplay = WaylandDisplayOf(environment);
        }
        return plan;
    }
    const bool wayland = environment.WaylandDisplay || environment.SessionType == "wayland";
    if (environment.Display) {
        if (wayland) plan.ChosenPlatform = "xcb";
        // Outside a Wayland session Qt starts on X11 by itself.
        plan.X11Display = environment.Display;
        return plan;
    }
    if (!environment.WaylandDisplay) {
        plan.NoDisplay = true;
        return plan;
    }
    // Wayland alone: asked for by name, so that Qt never falls back to an X11
    // that is not there.
    plan.ChosenPlatform = "wayland";
    plan.WaylandDisplay = environment.WaylandDisplay;
    return plan;
}

bool CanOpenX11Display(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

bool CanReachWaylandDisplay(const std::string& display,
                            const std::optional<std::string>& runtimeDirectory) {
    std::string path = display;
    if (!display.starts_with('/')) {
        if (!runtimeDirectory) return false;
        path = *runtimeDirectory + "/" + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool reached =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reached;
}

bool HasWaylandPlugin(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const QDir plugins(QString::fromStdString(folder));
        if (!plugins.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

std::vector<std::string> PlatformPluginFolders() {
    std::vector<std::string> folders;
    if (const std::optional<std::string> own = Variable("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders.push_back(*own);
    }
    // Known before the application object exists: Qt's own folder and those
    // of QT_PLUGIN_PATH.
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        folders.push_back((folder + QStringLiteral("/platforms")).toStdString());
    }
    return folders;
}

std::string PrepareDisplay() {
    const TDisplayPlan plan = PlanDisplay(TDisplayEnvironment::FromProcess());
    if (plan.NoDisplay) return "no display is set (DISPLAY, WAYLAND_DISPLAY)";
    if (plan.ChosenPlatform) setenv("QT_QPA_PLATFORM", plan.ChosenPlatform->c_str(), 1);
    if (plan.X11Display && !CanOpenX11Display(*plan.X11Display)) {
        return "the display " + *plan.X11Display + " cannot be opened";
    }
    if (plan.WaylandDisplay) {
        // A compositor handed over as an open socket (WAYLAND_SOCKET) is
        // there already.
        if (!Variable("WAYLAND_SOCKET") &&
            !CanReachWaylandDisplay(*plan.WaylandDisplay, Variable("XDG_RUNTIME_DIR"))) {
            return "the Wayland compositor " + *plan.WaylandDisplay + " does not answer";
        }
        if (!HasWaylandPlugin(PlatformPluginFolders())) {
            return "Qt's Wayland plugin is not installed (Debian package qt6-wayland)";
        }
    }
    return {};
}
