// The game's start where no session bus runs, as under a bare X server or in CI. SDL
// asks libdbus for the session bus as its video starts, and libdbus would fork and run
// dbus-launch to start one; in the sanitizer build that child, forked while the loading
// threads were busy, hung now and then, and SDL's start with it, so that no window came.
// Here a dbus-launch of the test's own stands first on PATH, where libdbus looks for one
// when the system has none in its own folder: it leaves a mark and holds the game up.
// The game must show its window without ever running it.

#include "tests/window/Process.h"
#include "tests/window/RoadWalker.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/XWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>

namespace sullam::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(RealWindowStart, NoSessionBusIsLaunchedWhereNoneRuns) {
    requireXTools();
    const fs::path outDir = SULLAM_WINDOW_START_OUTPUT_DIR;
    fs::remove_all(outDir);
    fs::create_directories(outDir / "bin");
    const fs::path mark = outDir / "dbus-launch-ran";
    const fs::path launcher = outDir / "bin" / "dbus-launch";
    {
        std::ofstream script(launcher);
        // Five seconds: long enough that a game which ran it shows late, short enough
        // that it is not left behind for long.
        script << "#!/bin/sh\necho \"$@\" > '" << mark.string() << "'\nexec sleep 5\n";
    }
    fs::permissions(launcher, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    VirtualDisplay display(1280, 800, outDir / "xvfb.log");
    SpawnOptions options;
    options.env.set("DISPLAY", display.name())
        .unset("DBUS_SESSION_BUS_ADDRESS")
        .unset("XDG_RUNTIME_DIR")
        .set("PATH", (outDir / "bin").string() + ":" + options.env.get("PATH").value_or("/usr/bin:/bin"));
    options.logFile = outDir / "game.log";
    ChildProcess game({SULLAM_GAME_EXE}, options);
    try {
        XWindow::waitForWindowOf(game, options.env, windowAppears);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "; the game wrote:\n" << readFile(outDir / "game.log");
    }
    EXPECT_FALSE(fs::exists(mark)) << "the game ran dbus-launch " << readFile(mark);

    const auto status = game.terminate(20s);
    ASSERT_TRUE(status) << "the game did not leave when asked";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readFile(outDir / "game.log");
}

}  // namespace
}  // namespace sullam::wintest
