// The real game in a real window under a private X server, walked along the road a
// player takes (start, intro, chooser, a list, a topic page, its quiz's first two
// questions with an aid, and back twice) and
// compared at each step with a headless game driven through the same clicks.
// Pictures of every step stay in the output folder; a failing step keeps both.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tests/window/Image.h"
#include "tests/window/Process.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/XWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace sullam::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Both games draw with the same code, so once the window's clock has brought it to
// rest it shows the headless picture to the pixel; a looser tolerance would accept a
// window that is still animating (bars still growing, labels not yet shown).
const Tolerance kAtRest{0.05, 40, 0.0005};

// Generous: the sanitizer build starts and draws several times slower, and on a
// loaded machine opening the sound after the first frame can hold the first click.
constexpr auto windowAppears = 60s;
constexpr auto windowSettles = 60s;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where a stage point lands in the window: the stage is scaled to fit, keeping its
// aspect, and centred (the letterbox), as the renderer's drawFitted does.
display::Point toWindow(display::Point p, const display::Stage& stage, const WindowGeometry& g) {
    const double scale = std::min(g.width / stage.width(), g.height / stage.height());
    const double left = (g.width - stage.width() * scale) / 2;
    const double top = (g.height - stage.height() * scale) / 2;
    return {left + p.x * scale, top + p.y * scale};
}

// The visible control of that name, wherever it stands (the quiz's controls are inside
// its own clip).
display::Clip* visibleControl(display::Stage& stage, display::Clip& clip, std::string_view name) {
    if (clip.takesClicks() && clip.instanceName() == name && stage.isShown(clip)) {
        return &clip;
    }
    for (const auto& child : clip.children()) {
        if (display::Clip* found = visibleControl(stage, *child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Runs the headless clock until nothing plays; false when something plays on and on.
bool settle(display::Stage& stage) {
    const int limit = stage.fps() * 120;
    for (int i = 0; i < limit && stage.animating(); ++i) stage.tick();
    return !stage.animating();
}

struct Size {
    int width = 0, height = 0;
};

struct Step {
    std::string name;     // for the pictures' file names
    std::string control;  // clicked to get there; empty when nothing is clicked
    std::optional<Size> resize;  // the window's new size, before the click
};

class RoadWalker {
public:
    RoadWalker(app::Game& game, const XWindow& window, const fs::path& outDir)
        : game_(game), window_(window), geometry_(window.geometry()), renderer_(game.content()),
          outDir_(outDir) {}

    // Takes one step in both games; false (with the failure reported) when the road
    // cannot go on.
    bool walk(const Step& step, int index) {
        SCOPED_TRACE("step " + std::to_string(index) + ": " + step.name);
        auto& stage = game_.stage();
        if (step.resize) {
            window_.resize(step.resize->width, step.resize->height);
            geometry_ = window_.geometry();
            if (geometry_.width != step.resize->width || geometry_.height != step.resize->height) {
                ADD_FAILURE() << "the window is " << geometry_.width << "x" << geometry_.height
                              << " after asking for " << step.resize->width << "x" << step.resize->height;
                return false;
            }
        }
        if (!step.control.empty()) {
            display::Clip* control = visibleControl(stage, stage.root(), step.control);
            if (control == nullptr) {
                ADD_FAILURE() << "the screen shown has no control " << step.control;
                return false;
            }
            const auto at = stage.pointInside(*control);
            if (!at) {
                ADD_FAILURE() << "no point of " << step.control << " can be clicked";
                return false;
            }
            const auto pixel = toWindow(*at, stage, geometry_);
            window_.click(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
            if (stage.click(*at) == nullptr) {
                ADD_FAILURE() << "the headless game let the click on " << step.control << " through";
                return false;
            }
        }
        if (!settle(stage)) {
            ADD_FAILURE() << "the headless stage never comes to rest after " << step.name;
            return false;
        }
        return windowShowsStage(step, index);
    }

private:
    // Polls the window until it shows what the headless stage shows.
    bool windowShowsStage(const Step& step, int index) {
        const std::string stem = (index < 10 ? "0" : "") + std::to_string(index) + "-" + step.name;
        const fs::path expectedPng = outDir_ / (stem + "-headless.png");
        const fs::path shotPng = outDir_ / (stem + "-window.png");
        if (!render::renderToPng(game_.stage(), renderer_, expectedPng, geometry_.width,
                                 geometry_.height)) {
            ADD_FAILURE() << "cannot write " << expectedPng;
            return false;
        }
        Surface expected = loadPng(expectedPng);
        if (!expected) {
            ADD_FAILURE() << "cannot read back " << expectedPng;
            return false;
        }
        ImageDiff diff;
        const auto deadline = std::chrono::steady_clock::now() + windowSettles;
        do {
            window_.screenshot(shotPng);
            Surface shot = loadPng(shotPng);
            if (!shot) {
                ADD_FAILURE() << "cannot read the screenshot " << shotPng;
                return false;
            }
            diff = compareImages(shot.get(), expected.get());
            if (withinTolerance(diff, kAtRest)) return true;
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "the window never showed what the headless game shows (" << diff.describe()
                      << "); see " << shotPng << " and " << expectedPng;
        return false;
    }

    app::Game& game_;
    const XWindow& window_;
    WindowGeometry geometry_;
    render::Renderer renderer_;
    fs::path outDir_;
};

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
