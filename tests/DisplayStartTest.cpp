// The display backend chosen from the environment before the application
// object exists, and the window program started where no display can be
// opened.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "DisplayCheck.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

struct PlanCase {
    const char* name;
    TDisplayEnvironment environment;
    std::optional<std::string> chosenPlatform;
    std::optional<std::string> x11Display;
    std::optional<std::string> waylandDisplay;
    bool noDisplay;
};

std::ostream& operator<<(std::ostream& out, const PlanCase& c) {
    return out << c.name;
}

using std::nullopt;

const PlanCase kPlanCases[] = {
    // Wayland sessions with XWayland: X11, which can keep the window on top and
    // place it.
    {"WaylandDisplayAndX", {nullopt, ":0", "wayland-0", nullopt}, "xcb", ":0", nullopt, false},
    {"WaylandSessionAndX", {nullopt, ":0", nullopt, "wayland"}, "xcb", ":0", nullopt, false},
    {"WaylandSessionDisplayAndX",
     {nullopt, ":1", "wayland-1", "wayland"},
     "xcb",
     ":1",
     nullopt,
     false},
    // Wayland only: asked for by name, its compositor checked.
    {"WaylandOnly",
     {nullopt, nullopt, "wayland-0", "wayland"},
     "wayland",
     nullopt,
     "wayland-0",
     false},
    {"WaylandOnlyOutsideASession",
     {nullopt, nullopt, "/tmp/compositor", nullopt},
     "wayland",
     nullopt,
     "/tmp/compositor",
     false},
    // An X11 session: Qt's own choice is X11 already.
    {"X11Session", {nullopt, ":0", nullopt, "x11"}, nullopt, ":0", nullopt, false},
    {"DisplayOnly", {nullopt, ":0", nullopt, nullopt}, nullopt, ":0", nullopt, false},
    // The user's choice of backend always stands; X11 and Wayland are checked.
    {"UserChoseWayland",
     {"wayland", ":0", "wayland-1", "wayland"},
     nullopt,
     nullopt,
     "wayland-1",
     false},
    // libwayland's own default where WAYLAND_DISPLAY is unset.
    {"UserChoseWaylandEglUnnamed",
     {"wayland-egl", ":0", nullopt, nullopt},
     nullopt,
     nullopt,
     "wayland-0",
     false},
    {"UserChoseX11", {"xcb", ":2", "wayland-0", "wayland"}, nullopt, ":2", nullopt, false},
    {"UserChoseX11WithOptions",
     {"xcb:nomitshm", ":2", nullopt, nullopt},
     nullopt,
     ":2",
     nullopt,
     false},
    {"UserChoseX11FirstOfTwo",
     {"xcb;wayland", ":2", nullopt, nullopt},
     nullopt,
     ":2",
     nullopt,
     false},
    {"UserChoseX11WithoutDisplay",
     {"xcb", nullopt, "wayland-0", nullopt},
     nullopt,
     nullopt,
     nullopt,
     true},
    {"UserChoseOffscreen",
     {"offscreen", nullopt, nullopt, nullopt},
     nullopt,
     nullopt,
     nullopt,
     false},
    {"UserChoseVnc", {"vnc", nullopt, nullopt, nullopt}, nullopt, nullopt, nullopt, false},
    {"UserChoseMinimalBeforeX11",
     {"minimal;xcb", nullopt, nullopt, nullopt},
     nullopt,
     nullopt,
     nullopt,
     false},
    // No display anywhere.
    {"Nothing", {nullopt, nullopt, nullopt, nullopt}, nullopt, nullopt, nullopt, true},
    {"WaylandSessionWithoutDisplays",
     {nullopt, nullopt, nullopt, "wayland"},
     nullopt,
     nullopt,
     nullopt,
     true},
    {"TtySession", {nullopt, nullopt, nullopt, "tty"}, nullopt, nullopt, nullopt, true},
};

class DisplayPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(DisplayPlanTest, FollowsTheEnvironment) {
    const PlanCase& c = GetParam();
    const TDisplayPlan plan = PlanDisplay(c.environment);
    EXPECT_EQ(plan.ChosenPlatform, c.chosenPlatform);
    EXPECT_EQ(plan.X11Display, c.x11Display);
    EXPECT_EQ(plan.WaylandDisplay, c.waylandDisplay);
    EXPECT_EQ(plan.NoDisplay, c.noDisplay);
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayPlanTest, testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A compositor's socket that takes connections and says nothing: all that the
// check before start-up looks at.
class ListeningSocket {
  public:
    explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        listening_ =
            fd_ >= 0 &&
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd_, 4) == 0;
    }
    ~ListeningSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool Listening() const { return listening_; }

  private:
    int fd_;
    bool listening_ = false;
};

TEST(WaylandDisplayTest, IsReachedOnlyWhereASocketListens) {
    TempDir runtime;
    const std::string folder = runtime.Path().string();
    ListeningSocket compositor(folder + "/wayland-7");
    ASSERT_TRUE(compositor.Listening());
    // A plain file of the name is no compositor.
    runtime.Write("wayland-8", "");

    EXPECT_TRUE(CanReachWaylandDisplay("wayland-7", folder));
    EXPECT_TRUE(CanReachWaylandDisplay(folder + "/wayland-7", std::nullopt));
    EXPECT_FALSE(CanReachWaylandDisplay("wayland-7", std::nullopt));
    EXPECT_FALSE(CanReachWaylandDisplay("wayland-6", folder));
    EXPECT_FALSE(CanReachWaylandDisplay("wayland-8", folder));
    EXPECT_FALSE(CanReachWaylandDisplay("wayland-7", folder + "/elsewhere"));
}

TEST(WaylandPluginTest, IsFoundByItsFileName) {
    TempDir without, with;
    without.Write("libqxcb.so", "");
    without.Write("libqoffscreen.so", "");
    with.Write("libqwayland-generic.so", "");
    const std::string none = without.Path().string();
    const std::string some = with.Path().string();
    EXPECT_FALSE(HasWaylandPlugin({}));
    EXPECT_FALSE(HasWaylandPlugin({none}));
    EXPECT_FALSE(HasWaylandPlugin({none, none + "/missing"}));
    EXPECT_TRUE(HasWaylandPlugin({none, some}));
    EXPECT_TRUE(HasWaylandPlugin({some}));
}

// An X display number with no server behind it on this machine.
std::string AbsentDisplay() {
    for (int number = 99; number < 200; ++number) {
        struct stat socket;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        if (::stat(path.c_str(), &socket) != 0) return ":" + std::to_string(number);
    }
    return {};
}

struct StartCase {
    const char* name;
    std::vector<std::string> environment;  // besides PATH
    const char* reason;                    // what the line on standard error names
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

class StartWithoutDisplayTest : public testing::TestWithParam<StartCase> {};

// One line on standard error that says why and points to the command-line
// program, nothing on standard output, exit status 1: no abort, no core dump.
TEST_P(StartWithoutDisplayTest, SaysSoInOneLineAndFails) {
    const StartCase& c = GetParam();
    std::vector<std::string> environment = c.environment;
    const char* path = std::getenv("PATH");
    environment.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
    std::string reason = c.reason;
    if (reason == "the display ABSENT cannot be opened") {
        const std::string display = AbsentDisplay();
        if (display.empty()) GTEST_SKIP() << "every X display number from :99 on is in use";
        environment.push_back("DISPLAY=" + display);
        reason = "the display " + display + " cannot be opened";
    }
    const ProgramRun run = RunProgramInEnvironment(SHULAN_PATH, {}, environment);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "shulan: cannot open the window: " + reason +
                           "; `shulan-stats FILE` gives the same results in a terminal\n");
}

const StartCase kStartCases[] = {
    {"NoDisplaySet", {}, "no display is set (DISPLAY, WAYLAND_DISPLAY)"},
    {"DisplayWithoutServer", {}, "the display ABSENT cannot be opened"},
    // In a Wayland session the program asks for X11, and checks it too.
    {"WaylandSessionWithDisplayWithoutServer",
     {"XDG_SESSION_TYPE=wayland"},
     "the display ABSENT cannot be opened"},
    {"X11ChosenWithoutDisplay",
     {"QT_QPA_PLATFORM=xcb"},
     "no display is set (DISPLAY, WAYLAND_DISPLAY)"},
    // Wayland alone, with no compositor behind the name: checked, never Qt's
    // abort.
    {"WaylandOnlyWithoutCompositor",
     {"WAYLAND_DISPLAY=shulan-no-compositor", "XDG_RUNTIME_DIR=/tmp", "XDG_SESSION_TYPE=wayland"},
     "the Wayland compositor shulan-no-compositor does not answer"},
    {"WaylandOnlyWithoutRuntimeFolder",
     {"WAYLAND_DISPLAY=wayland-0"},
     "the Wayland compositor wayland-0 does not answer"},
    {"WaylandChosenWithoutCompositor",
     {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=shulan-no-compositor", "XDG_RUNTIME_DIR=/tmp"},
     "the Wayland compositor shulan-no-compositor does not answer"},
};

INSTANTIATE_TEST_SUITE_P(Environments, StartWithoutDisplayTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
