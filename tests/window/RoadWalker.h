#pragma once
// The real game's window walked beside a headless game: a step clicks the same control
// in both (the window through the pointer, at the pixel where the stage puts it), lets
// the headless clock run until nothing plays, and waits until the window shows, to the
// pixel, what the headless game draws. Pictures of each step stay in the output folder.
// Failures are reported to GoogleTest where they happen.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tests/window/Image.h"
#include "tests/window/XWindow.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sullam::wintest {

// Both games draw with the same code, so once the window's clock has brought it to
// rest it shows the headless picture to the pixel; a looser tolerance would accept a
// window that is still animating (bars still growing, labels not yet shown).
inline constexpr Tolerance kAtRest{0.05, 40, 0.0005};

// Generous: the sanitizer build starts and draws several times slower, and on a
// loaded machine opening the sound after the first frame can hold the first click.
inline constexpr std::chrono::seconds windowAppears{60};
inline constexpr std::chrono::seconds windowSettles{60};

std::string readFile(const std::filesystem::path& file);

// Where a stage point lands in the window: the stage is scaled to fit, keeping its
// aspect, and centred (the letterbox), as the renderer's drawFitted does.
display::Point toWindow(display::Point p, const display::Stage& stage, const WindowGeometry& g);

// The visible control of that name, wherever it stands (the quiz's controls are inside
// its own clip).
display::Clip* visibleControl(display::Stage& stage, display::Clip& clip, std::string_view name);

// Runs the headless clock until nothing plays; false when something plays on and on.
bool settle(display::Stage& stage);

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
    RoadWalker(app::Game& game, const XWindow& window, const std::filesystem::path& outDir);

    // Takes one step in both games; false (with the failure reported) when the road
    // cannot go on.
    bool walk(const Step& step, int index);

    // Clicks the control in the headless game only and lets it come to rest: for a
    // window that got there another way.
    bool clickHeadless(const std::string& control);

    // Polls the window for up to `limit` until it shows what the headless stage shows;
    // the pictures are named after `stem`. With `report`, a window that never does is
    // a failure of the test.
    bool windowShowsStage(const std::string& stem, std::chrono::milliseconds limit, bool report = true);

    // Reads the window's size again, after it was resized behind the walker's back.
    void followWindow() { geometry_ = window_.geometry(); }

private:
    std::optional<display::Point> headlessClick(const std::string& control);

    app::Game& game_;
    const XWindow& window_;
    WindowGeometry geometry_;
    render::Renderer renderer_;
    std::filesystem::path outDir_;
};

}  // namespace sullam::wintest
