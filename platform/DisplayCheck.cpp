#include "DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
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

}  // namespace

TDisplayEnvironment TDisplayEnvironment::FromProcess() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            Variable("XDG_SESSION_TYPE")};
}

TDisplayPlan PlanDisplay(const TDisplayEnvironment& environment) {
    TDisplayPlan plan;
    if (environment.QtPlatform) {
        // The user's choice stands; only an X11 choice can be checked here.
        if (FirstBackend(*environment.QtPlatform) == "xcb") {
            plan.X11Display = environment.Display;
            plan.NoDisplay = !environment.Display;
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
    plan.NoDisplay = !environment.WaylandDisplay;
    return plan;
}

bool CanOpenX11Display(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

std::string PrepareDisplay() {
    const TDisplayPlan plan = PlanDisplay(TDisplayEnvironment::FromProcess());
    if (plan.NoDisplay) return "no display is set (DISPLAY, WAYLAND_DISPLAY)";
    if (plan.ChosenPlatform) setenv("QT_QPA_PLATFORM", plan.ChosenPlatform->c_str(), 1);
    if (plan.X11Display && !CanOpenX11Display(*plan.X11Display)) {
        return "the display " + *plan.X11Display + " cannot be opened";
    }
    return {};
}
