// The real game under stress in a real window: random clicks over the whole window
// (on the stage, on the bars beside it, just past its edges), sizes from 1 x 1 to
// 4000 x 3000 and hundreds of random ones, key presses, and every way of closing it.
// Through it all the game must run on, answer a click on a known control as the
// headless game does, keep its memory within the bounds below, and leave with status 0.
// And a click that comes together with the focus must count, which SDL does not do by
// itself.
//
// Alt+F4: under X11 it is the window manager that turns Alt+F4 into the close message
// (WM_DELETE_WINDOW); the game does not read the keys itself. The private display has
// no window manager, so what is tested is what the game can be answerable for: the key
// press reaching it does no harm (it runs on), and the close message ends it with 0.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tests/window/Process.h"
#include "tests/window/RoadWalker.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/XWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <sys/wait.h>

namespace sullam::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Pixel = XWindow::Pixel;

constexpr bool sanitized = SULLAM_WINDOW_SANITIZED != 0;

// The full road in the release build; the sanitizer build draws several times slower,
// and walks a shorter one.
constexpr int randomClicks = sanitized ? 300 : 2000;
constexpr int randomSizes = sanitized ? 150 : 600;
constexpr unsigned seed = 20240917;  // the road is the same on every run

// Memory. At 4000 x 3000 the window's pixels take 48 MB and the pictures drawn for that
// size up to the raster cache's bound (128 MB); the peak may hold both and the drawing
// on top. Back at its first size the game may hold a bounded share more than a fresh
// game showing the same screen at that size. The fonts of the sizes the window had are
// let go as it changes size, so after the clicks and the resizes it holds about what a
// fresh game holds (0.99 times); before, Pango's, fontconfig's and cairo's caches kept
// the fonts of every size (about 1.8). When the raster cache kept the pictures of every
// size, it was 4.6. Under the sanitizers freed memory waits in quarantine, so the
// figures are shown but only the peak is held to a (looser) bound.
constexpr long peakBoundKb = (sanitized ? 3000L : 400L) * 1024;
constexpr double afterResizingBound = 1.2;

// The back button's place on every screen that has one (screens 4-22): clicked a few
// times it leads from any of them to the chooser, whose corner holds no control.
constexpr display::Point backCorner{1094 + 75, 28 + 28};

std::unique_ptr<app::Game> headlessGame() {
    auto loaded = app::Game::load(app::findContentDir(), render::resolveFontFamily, nullptr);
    if (!loaded.game) {
        ADD_FAILURE() << loaded.report;
        return nullptr;
    }
    loaded.game->start();
    return std::move(loaded.game);
}

// The game started on the display, and its window once it shows.
class WindowedGame {
public:
    WindowedGame(const VirtualDisplay& display, const fs::path& log) : log_(log) {
        SpawnOptions options;
        options.env.set("DISPLAY", display.name());
        options.logFile = log;
        process_ = std::make_unique<ChildProcess>(std::vector<std::string>{SULLAM_GAME_EXE}, options);
        try {
            window_.emplace(XWindow::waitForWindowOf(*process_, options.env, windowAppears));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "; the game wrote:\n" << readFile(log);
        }
    }

    bool shown() const { return window_.has_value(); }
    const XWindow& window() const { return *window_; }
    ChildProcess& process() { return *process_; }
    std::string log() const { return readFile(log_); }

    // Whether the game still runs; a failure with its log when it does not.
    bool alive(const std::string& when) {
        if (process_->running()) return true;
        ADD_FAILURE() << "the game died " << when << ":\n" << log();
        return false;
    }

    // Waits for the game to leave on its own and checks that it left with status 0.
    void expectCleanExit(const std::string& how, std::chrono::milliseconds limit) {
        const auto status = process_->waitFor(limit);
        if (!status) {
            ADD_FAILURE() << "the game did not leave after " << how;
            return;
        }
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "after " << how << " the game left with wait status " << *status << ":\n" << log();
    }

private:
    fs::path log_;
    std::unique_ptr<ChildProcess> process_;
    std::optional<XWindow> window_;
};

long megabytes(long kb) { return (kb + 512) / 1024; }

// Clicks spread over the window and a little past its right and bottom edges (it
// stands in the screen's corner), in runs with pauses of their own so that some land
// while something plays and some at rest.
bool clickAtRandom(WindowedGame& game, std::mt19937& random, int count, long& peakKb) {
    const WindowGeometry g = game.window().geometry();
    std::uniform_int_distribution<int> x(0, g.width + 15), y(0, g.height + 15);
    std::uniform_int_distribution<int> rest(0, 250);
    constexpr int run = 50;
    for (int done = 0; done < count; done += run) {
        std::vector<Pixel> pixels;
        for (int i = 0; i < std::min(run, count - done); ++i) pixels.push_back({x(random), y(random)});
        game.window().clickAll(pixels, std::chrono::milliseconds(done % 200 == 0 ? 0 : 4));
        std::this_thread::sleep_for(std::chrono::milliseconds(rest(random)));
        if (!game.alive("during the random clicks")) return false;
        if (const auto use = memoryOf(game.process().pid())) peakKb = std::max(peakKb, use->peakKb);
    }
    return true;
}

TEST(RealWindowStress, SurvivesRandomClicksSizesAndKeysAndKeepsItsMemory) {
    requireXTools();
    const fs::path outDir = SULLAM_WINDOW_STRESS_OUTPUT_DIR;
    fs::remove_all(outDir);
    fs::create_directories(outDir / "fresh");
    fs::create_directories(outDir / "stressed");
    // Room for a window of 4000 x 3000 in full, so that every size is really drawn.
    VirtualDisplay display(4200, 3200, outDir / "xvfb.log");
    const Step toTheList[] = {
        {"start", "", {}}, {"intro", "ebdaaa", {}}, {"chooser", "maseqaaaaa", {}}, {"list", "fsd22", {}}};

    // A fresh game walked to the list: what the stressed game is measured against. It
    // leaves on SIGTERM, as when the session ends.
    MemoryUse fresh;
    {
        auto headless = headlessGame();
        ASSERT_TRUE(headless);
        WindowedGame game(display, outDir / "fresh-game.log");
        ASSERT_TRUE(game.shown());
        RoadWalker walker(*headless, game.window(), outDir / "fresh");
        int index = 1;
        for (const Step& step : toTheList) ASSERT_TRUE(walker.walk(step, index++));
        const auto use = memoryOf(game.process().pid());
        ASSERT_TRUE(use);
        fresh = *use;
        const auto status = game.process().terminate(60s);
        ASSERT_TRUE(status) << "the game did not leave on SIGTERM";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "on SIGTERM the game left with wait status " << *status << ":\n" << game.log();
    }

    auto headless = headlessGame();
    ASSERT_TRUE(headless);
    WindowedGame game(display, outDir / "stressed-game.log");
    ASSERT_TRUE(game.shown());
    const XWindow& window = game.window();
    RoadWalker walker(*headless, window, outDir / "stressed");
    ASSERT_TRUE(walker.walk(toTheList[0], 1));
    const auto atStart = memoryOf(game.process().pid());
    ASSERT_TRUE(atStart);
    const Size startSize{window.geometry().width, window.geometry().height};
    long peakKb = atStart->peakKb;
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();

    // Clicks: with bars beside the stage, with bars above and below it, and with none.
    const Size shapes[] = {{1500, 700}, {1000, 800}, startSize};
    for (int i = 0; i < 3; ++i) {
        window.resize(shapes[i].width, shapes[i].height);
        const int share = i < 2 ? randomClicks / 3 : randomClicks - 2 * (randomClicks / 3);
        ASSERT_TRUE(clickAtRandom(game, random, share, peakKb));
    }
    const auto clicked = std::chrono::steady_clock::now();

    // The extreme sizes, each with a few clicks on what is left of the window, then
    // hundreds of random sizes asked for in quick succession.
    const Size extremes[] = {{1, 1}, {10, 10}, {4000, 3000}, startSize, {4000, 3000}, {1, 1}};
    for (const Size& size : extremes) {
        window.resize(size.width, size.height);
        ASSERT_TRUE(clickAtRandom(game, random, 20, peakKb));
    }
    std::uniform_int_distribution<int> width(1, 4000), height(1, 3000);
    constexpr int run = 50;
    for (int done = 0; done < randomSizes; done += run) {
        std::vector<Pixel> sizes;
        for (int i = 0; i < std::min(run, randomSizes - done); ++i) sizes.push_back({width(random), height(random)});
        window.resizeAll(sizes, 15ms);
        ASSERT_TRUE(game.alive("while the window was resized"));
        if (const auto use = memoryOf(game.process().pid())) peakKb = std::max(peakKb, use->peakKb);
    }
    window.resize(startSize.width, startSize.height);
    walker.followWindow();
    const auto resized = std::chrono::steady_clock::now();

    // Keys the game has no use for, Alt+F4 among them (see the top of this file).
    window.pressKeys({"a", "z", "q", "w", "space", "Escape", "Return", "Tab", "shift+Tab", "BackSpace",
                      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Up",
                      "Down", "Left", "Right", "Home", "End", "Prior", "Next", "alt+F4", "ctrl+q",
                      "ctrl+w", "alt+Return"});
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.alive("after the key presses"));

    // The game still answers: from wherever the clicks left it, the back button leads
    // to the chooser, and from there a click on a list opens it as in the headless game.
    ASSERT_TRUE(walker.clickHeadless("ebdaaa") && walker.clickHeadless("maseqaaaaa"));
    const auto back = toWindow(backCorner, headless->stage(), window.geometry());
    // A click at the chooser's corner does nothing, so the first one is safe wherever
    // the game stands; a click that lands while a screen is still coming is made again.
    const auto waitEach = sanitized ? 6s : 2s;
    bool atChooser = false;
    for (int attempt = 0; attempt < 6 && !atChooser; ++attempt) {
        window.click(static_cast<int>(back.x), static_cast<int>(back.y));
        atChooser = walker.windowShowsStage("recovering", waitEach, false);
    }
    ASSERT_TRUE(atChooser) << "six clicks on the back button did not lead to the chooser; see "
                           << (outDir / "stressed" / "recovering-window.png");
    ASSERT_TRUE(walker.walk({"list", "fsd22", {}}, 2));

    const auto after = memoryOf(game.process().pid());
    ASSERT_TRUE(after);
    peakKb = std::max(peakKb, after->peakKb);
    const double ratio = static_cast<double>(after->residentKb) / static_cast<double>(fresh.residentKb);
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    std::cout << "memory (VmRSS): fresh game at the list " << megabytes(fresh.residentKb)
              << " MB; stressed game at its start " << megabytes(atStart->residentKb)
              << " MB, at the list after the road " << megabytes(after->residentKb) << " MB (" << ratio
              << " x the fresh one), peak " << megabytes(peakKb) << " MB\n"
              << "time: " << randomClicks << " clicks " << seconds(started, clicked) << " s, sizes ("
              << randomSizes << " random ones) " << seconds(clicked, resized)
              << " s, keys and the way back " << seconds(resized, std::chrono::steady_clock::now())
              << " s\n";
    RecordProperty("fresh_rss_kb", static_cast<int>(fresh.residentKb));
    RecordProperty("after_rss_kb", static_cast<int>(after->residentKb));
    RecordProperty("peak_rss_kb", static_cast<int>(peakKb));

    EXPECT_LE(peakKb, peakBoundKb) << "the game's memory passed its bound at some point of the road";
    if (!sanitized) {
        EXPECT_LE(ratio, afterResizingBound)
            << "after the road the game holds " << megabytes(after->residentKb) << " MB, a fresh one "
            << megabytes(fresh.residentKb) << " MB at the same size";
    }

    // The close button, as the window manager reports it.
    window.askToClose();
    game.expectCleanExit("the close message (WM_DELETE_WINDOW)", sanitized ? 60s : 20s);
}

TEST(RealWindowStress, EveryWayOfClosingEndsWithStatusZero) {
    requireXTools();
    const fs::path outDir = SULLAM_WINDOW_CLOSING_OUTPUT_DIR;
    fs::remove_all(outDir);
    fs::create_directories(outDir);
    VirtualDisplay display(1600, 900, outDir / "xvfb.log");
    enum class Close { Message, Term, Interrupt };
    struct Case {
        const char* name;
        bool playing;  // closed just after the intro was asked for, while it plays
        Close how;
    };
    const Case cases[] = {
        {"the close message at rest", false, Close::Message},
        {"the close message while the intro plays", true, Close::Message},
        {"SIGTERM while the intro plays", true, Close::Term},
        {"SIGINT (Ctrl+C in the terminal) at rest", false, Close::Interrupt},
        {"SIGINT while the intro plays", true, Close::Interrupt},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto headless = headlessGame();
        ASSERT_TRUE(headless);
        WindowedGame game(display, outDir / ("game-" + std::to_string(++index) + ".log"));
        ASSERT_TRUE(game.shown());
        RoadWalker walker(*headless, game.window(), outDir);
        ASSERT_TRUE(walker.walk({"case-" + std::to_string(index) + "-start", "", {}}, index));
        if (c.playing) {
            // Clicked in the window only: the headless game has nothing more to show.
            display::Clip* intro = visibleControl(headless->stage(), headless->stage().root(), "ebdaaa");
            ASSERT_NE(intro, nullptr);
            const auto at = headless->stage().pointInside(*intro);
            ASSERT_TRUE(at);
            const auto pixel = toWindow(*at, headless->stage(), game.window().geometry());
            game.window().click(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            std::this_thread::sleep_for(100ms);
        }
        switch (c.how) {
        case Close::Message:
            game.window().askToClose();
            break;
        case Close::Term:
            game.process().signal(SIGTERM);
            break;
        case Close::Interrupt:
            game.process().signal(SIGINT);
            break;
        }
        game.expectCleanExit(c.name, sanitized ? 60s : 20s);
    }
}

// A click on a window that had lost the focus comes with the focus, as when a player
// clicks the game behind another window, or clicks the start button while the game is
// still busy opening its sound. The click counts.
TEST(RealWindowFocus, AClickThatComesWithTheFocusIsTaken) {
    requireXTools();
    const fs::path outDir = SULLAM_WINDOW_FOCUS_OUTPUT_DIR;
    fs::remove_all(outDir);
    fs::create_directories(outDir);
    VirtualDisplay display(1600, 900, outDir / "xvfb.log");
    auto headless = headlessGame();
    ASSERT_TRUE(headless);
    WindowedGame game(display, outDir / "game.log");
    ASSERT_TRUE(game.shown());
    RoadWalker walker(*headless, game.window(), outDir);
    ASSERT_TRUE(walker.walk({"start", "", {}}, 1));
    display::Clip* intro = visibleControl(headless->stage(), headless->stage().root(), "ebdaaa");
    ASSERT_NE(intro, nullptr);
    const auto at = headless->stage().pointInside(*intro);
    ASSERT_TRUE(at);
    const auto pixel = toWindow(*at, headless->stage(), game.window().geometry());
    game.window().clickAsTheFocusReturns(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    ASSERT_TRUE(walker.clickHeadless("ebdaaa"));
    EXPECT_TRUE(walker.windowShowsStage("02-intro", sanitized ? 30s : 10s))
        << "the click that brought the focus back was dropped";
    game.window().askToClose();
    game.expectCleanExit("the close message", sanitized ? 60s : 20s);
}

}  // namespace
}  // namespace sullam::wintest
