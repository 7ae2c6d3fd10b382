// The real game in a real window under a private X server, walked along the road a
// player takes (start, intro, chooser, a list, a topic page, its quiz's first two
// questions with an aid, and back twice) and
// compared at each step with a headless game driven through the same clicks.
// Pictures of every step stay in the output folder; a failing step keeps both.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tests/window/Process.h"
#include "tests/window/RoadWalker.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/XWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <sys/wait.h>

namespace sullam::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(RealWindow, ShowsWhatTheHeadlessGameShowsAlongTheRoad) {
    requireXTools();
    const fs::path outDir = SULLAM_WINDOW_OUTPUT_DIR;
    fs::remove_all(outDir);
    fs::create_directories(outDir);

    auto loaded = app::Game::load(app::findContentDir(), render::resolveFontFamily, nullptr);
    ASSERT_TRUE(loaded.game) << loaded.report;
    app::Game& headless = *loaded.game;
    headless.start();

    VirtualDisplay display(1600, 900, outDir / "xvfb.log");
    SpawnOptions options;
    options.env.set("DISPLAY", display.name());
    options.logFile = outDir / "game.log";
    ChildProcess game({SULLAM_GAME_EXE}, options);
    std::optional<XWindow> shown;
    try {
        shown = XWindow::waitForWindowOf(game, options.env, windowAppears);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "; the game wrote:\n" << readFile(outDir / "game.log");
    }
    const XWindow& window = *shown;

    EXPECT_EQ(window.title(), headless.content().stage.title);

    RoadWalker walker(headless, window, outDir);
    // Half-way the window is made wider and lower than the stage, so that the stage
    // stands between bars and every click after that goes through the letterbox.
    const Step road[] = {
        {"start", "", {}},
        {"intro", "ebdaaa", {}},
        {"chooser", "maseqaaaaa", {}},
        {"list", "fsd22", {}},
        {"list-between-bars", "", Size{1500, 700}},
        {"topic", "alhodawalelm", {}},
        {"question-1-right", "mcbtn1", {}},
        {"question-2", "altaly", {}},
        {"audience", "gomhoor", {}},
        {"question-2-wrong", "mcbtn2", {}},
        {"back-to-list", "back55", {}},
        {"back-to-chooser", "back1", {}},
    };
    int index = 1;
    for (const auto& step : road)
        if (!walker.walk(step, index++)) break;

    // Closing as the desktop asks a program to: the game leaves cleanly (in the
    // sanitizer build this is also where its leaks would be reported).
    ASSERT_TRUE(game.running()) << "the game died on the road:\n" << readFile(outDir / "game.log");
    const auto status = game.terminate(20s);
    ASSERT_TRUE(status) << "the game did not leave when asked";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the game left with status " << *status << ":\n" << readFile(outDir / "game.log");
}

}  // namespace
}  // namespace sullam::wintest
