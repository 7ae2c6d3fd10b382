// The cost of a full redraw of a busy 1280 x 720 screen once its texts are laid out:
// the window redraws the whole stage on every change, so this bounds its frame time.
// And the cost of the first redraw at a new window size, which lays every text out
// again for the new scale.

#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace sullam::rendertest {
namespace {

pack::ShapeArt button(double w, double h) {
    pack::ShapeArt s = Pack::rect(w, h, color(0.16, 0.32, 0.6));
    s.radius = 20;
    s.gradient = pack::Gradient{color(0.16, 0.32, 0.6), color(0.07, 0.16, 0.37)};
    s.stroke = color(0.95, 0.76, 0.3);
    s.strokeWidth = 2.5;
    return s;
}

Pack busyScreen() {
    Pack p;
    p.set.stage.width = 1280;
    p.set.stage.height = 720;
    pack::Symbol& root = p.root();
    const std::filesystem::path sky = std::filesystem::path(SULLAM_CONTENT_DIR) / "art" / "bg_night.svg";
    if (std::filesystem::exists(sky)) {
        pack::SvgArt svg;
        svg.file = "art/bg_night.svg";
        svg.path = sky;
        svg.w = 1280;
        svg.h = 720;
        Pack::place(root, "", svg);
    }
    pack::Symbol& card = p.symbol("card", 1, true);
    Pack::place(card, "", button(280, 64));
    pack::TextArt caption = text("الربيع والصيف", 280, 64, 30);
    caption.bold = true;
    Pack::place(card, "", caption);
    for (int i = 0; i < 24; ++i) {
        Pack::place(root, "card" + std::to_string(i), pack::InstanceRef{"card"}, 40.0 + (i % 4) * 305,
                    120.0 + (i / 4) * 90);
    }
    Pack::place(root, "", text("اختر موضوعًا من المواضيع التالية ثم أجب عن خمسة عشر سؤالًا", 1000, 80, 34),
                140, 20);
    Pack::place(root, "", text("لكل سؤال أربع إجابات واحدة منها فقط صحيحة، ولك ثلاث وسائل مساعدة", 1100, 60, 24),
                90, 660);
    return p;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(RenderBench, FullRedrawOfABusyScreen) {
    const Pack p = busyScreen();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);

    Canvas canvas(1280, 720);
    const auto coldStart = std::chrono::steady_clock::now();
    renderer.drawFitted(canvas.cr(), stage, 1280, 720);  // lays every text out once
    const double cold =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer.drawFitted(canvas.cr(), stage, 1280, 720);
        cairo_surface_flush(cairo_get_target(canvas.cr()));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    RecordProperty("median_ms", std::to_string(median));
    std::cout << "first draw (texts laid out, pictures rasterised): " << cold << " ms\n"
              << "full redraw of 1280x720: median " << median << " ms, best " << ms.front() << " ms\n";
    // A figure to read, not a verdict: CI machines are busy, and a redraw that is
    // slow there fails no one. What must hold is that it drew.
    ASSERT_TRUE(canvas.ink(black)) << "something was drawn";
}

TEST(RenderBench, FirstRedrawAtEachNewWindowSize) {
    const Pack p = busyScreen();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    Canvas canvas(1920, 1080);
    renderer.drawFitted(canvas.cr(), stage, 1280, 720);
    std::vector<double> ms;
    for (int i = 0; i < 30; ++i) {
        // Sizes a little apart, as while the window's corner is dragged.
        const int width = 1000 + 29 * i, height = 600 + 15 * i;
        const auto start = std::chrono::steady_clock::now();
        renderer.drawFitted(canvas.cr(), stage, width, height);
        cairo_surface_flush(cairo_get_target(canvas.cr()));
        ms.push_back(millisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    RecordProperty("median_ms", std::to_string(ms[ms.size() / 2]));
    std::cout << "first redraw at a new size: median " << ms[ms.size() / 2] << " ms, worst " << ms.back()
              << " ms\n";
    ASSERT_TRUE(canvas.ink(black)) << "something was drawn";
}

}  // namespace
}  // namespace sullam::rendertest
