/*
 * Each step is played first on the headless stage, which yields a stage point; scaled through the
 * letterbox, that point becomes the pixel clicked in the window. The headless stage is then ticked
 * to rest and drawn at the window's size, and fresh screenshots are compared with that one picture
 * until one matches or the time runs out. Click mapping and drawing share geometry_, so it must
 * hold the window's real size before either. A problem comes back as false or an empty result,
 * since ADD_FAILURE does not stop the test by itself.
 */
#include "tests/window/RoadWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace sullam::wintest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened gives an empty string, so a failure message can quote a log that
// was never written.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

display::Point toWindow(display::Point p, const display::Stage& stage, const WindowGeometry& g) {
    // The tighter side decides the scale and the other side gets the bars. A 500 x 350 stage in a
    // 1500 x 700 window has ratios 3 and 2, so scale is 2, left is 250 and top is 0; the stage
    // point (10, 20) lands at (270, 40).
    const double scale = std::min(g.width / stage.width(), g.height / stage.height());
    const double left = (g.width - stage.width() * scale) / 2;
    const double top = (g.height - stage.height() * scale) / 2;
    return {left + p.x * scale, top + p.y * scale};
}

display::Clip* visibleControl(display::Stage& stage, display::Clip& clip, std::string_view name) {
    // Depth first, a clip before its children, and the first match wins. A clip of that name that
    // is hidden or takes no clicks is passed over, but its children are still searched.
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

bool settle(display::Stage& stage) {
    // The bound counts ticks, not real time: at 25 fps it is 3000 ticks, run without sleeping.
    const int limit = stage.fps() * 120;
    for (int i = 0; i < limit && stage.animating(); ++i) stage.tick();
    return !stage.animating();
}

RoadWalker::RoadWalker(app::Game& game, const XWindow& window, const fs::path& outDir)
    : game_(game), window_(window), geometry_(window.geometry()), renderer_(game.content()),
      outDir_(outDir) {}

bool RoadWalker::walk(const Step& step, int index) {
    SCOPED_TRACE("step " + std::to_string(index) + ": " + step.name);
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
        // The headless click goes first because it finds the point; when it fails, the window is
        // not clicked.
        const auto at = headlessClick(step.control);
        if (!at) {
            return false;
        }
        const auto pixel = toWindow(*at, game_.stage(), geometry_);
        window_.click(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
    }
    if (!settle(game_.stage())) {
        ADD_FAILURE() << "the headless stage never comes to rest after " << step.name;
        return false;
    }
    // The padding keeps the pictures in step order when sorted by name: step 3, chooser, gives
    // 03-chooser.
    const std::string stem = (index < 10 ? "0" : "") + std::to_string(index) + "-" + step.name;
    return windowShowsStage(stem, windowSettles);
}

bool RoadWalker::clickHeadless(const std::string& control) {
    if (!headlessClick(control)) {
        return false;
    }
    if (!settle(game_.stage())) {
        ADD_FAILURE() << "the headless stage never comes to rest after a click on " << control;
        return false;
    }
    return true;
}

std::optional<display::Point> RoadWalker::headlessClick(const std::string& control) {
    auto& stage = game_.stage();
    display::Clip* clip = visibleControl(stage, stage.root(), control);
    if (clip == nullptr) {
        ADD_FAILURE() << "the screen shown has no control " << control;
        return std::nullopt;
    }
    const auto at = stage.pointInside(*clip);
    if (!at) {
        ADD_FAILURE() << "no point of " << control << " can be clicked";
        return std::nullopt;
    }
    if (stage.click(*at) == nullptr) {
        ADD_FAILURE() << "the headless game let the click on " << control << " through";
        return std::nullopt;
    }
    return at;
}

bool RoadWalker::windowShowsStage(const std::string& stem, std::chrono::milliseconds limit, bool report) {
    const fs::path expectedPng = outDir_ / (stem + "-headless.png");
    const fs::path shotPng = outDir_ / (stem + "-window.png");
    if (!render::renderToPng(game_.stage(), renderer_, expectedPng, geometry_.width, geometry_.height)) {
        ADD_FAILURE() << "cannot write " << expectedPng;
        return false;
    }
    Surface expected = loadPng(expectedPng);
    if (!expected) {
        ADD_FAILURE() << "cannot read back " << expectedPng;
        return false;
    }
    ImageDiff diff;
    // The clock starts after the expected picture is drawn, so drawing does not use up the limit.
    // The loop body runs before the deadline is checked, so even a zero limit gets one comparison.
    // Each screenshot overwrites the last, leaving on disk the one that diff describes.
    const auto deadline = std::chrono::steady_clock::now() + limit;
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
    if (report) {
        ADD_FAILURE() << "the window never showed what the headless game shows (" << diff.describe()
                      << "); see " << shotPng << " and " << expectedPng;
    }
    return false;
}

}  // namespace sullam::wintest
