/*
 * Builds small content packs in code, draws them into an image in memory and reads the pixels
 * back, so that drawing tests can check what was painted. A test fills a Pack through symbol() and
 * place(), makes a stage and a renderer over its set, and draws with draw() or straight onto a
 * Canvas. Canvas::at() then reads one pixel, and ink() finds the box of what differs from a
 * background. The font keys that Pack registers are the ones text() uses, so the two must change
 * together.
 */
#include "tests/render/RenderKit.h"
#include "tests/support/ContentBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <stdexcept>

namespace sullam::rendertest {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ',' << c.g << ',' << c.b << ')';
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ',' << b.top << " .. " << b.right << ',' << b.bottom << ")";
}

bool near(const Rgb& actual, const Rgb& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

pack::Color color(double r, double g, double b, double a) { return {r, g, b, a}; }

// Alpha is dropped and each channel is rounded to the nearest step: 0.5 gives 127.5 and so 128.
Rgb rgbOf(const pack::Color& c) {
    const auto channel = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// The context is made from the surface, so surface_ has to be initialised before cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_.get())) {}

Rgb Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " is off the canvas");
    }
    // Cairo may hold drawing back, so the surface has to be flushed before its pixels are read
    // directly.
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t word = 0;
    std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                sizeof word);
    return {static_cast<int>((word >> 16) & 0xff), static_cast<int>((word >> 8) & 0xff),
            static_cast<int>(word & 0xff)};
}

Rgb Canvas::at(display::Point p) const {
    // floor, not a plain cast: -0.5 becomes -1 and throws, where a cast would quietly read pixel
    // 0.
    return at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

// The box's right and bottom lie one past the last differing pixel: a lone one at (5, 7) gives 5,7
// .. 6,8. The region is cut to the canvas first, and nullopt means that nothing differs.
std::optional<Box> Canvas::ink(const Rgb& background, const Box& region) const {
    std::optional<Box> found;
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, height_); ++y) {
        for (int x = std::max(region.left, 0); x < std::min(region.right, width_); ++x) {
            // The tolerance of 24 in each channel keeps faint differences from counting as ink.
            if (near(at(x, y), background, 24)) {
                continue;
            }
            if (!found) {
                found = Box{x, y, x + 1, y + 1};
            } else {
                found->left = std::min(found->left, x);
                found->top = std::min(found->top, y);
                found->right = std::max(found->right, x + 1);
                found->bottom = std::max(found->bottom, y + 1);
            }
        }
    }
    return found;
}

Pack::Pack() {
    set.stage.width = 400;
    set.stage.height = 300;
    set.stage.root = "root";
    set.stage.background = color(0, 0, 0);
    symbol("root");
    const auto addFont = [&](const std::string& key, const std::string& family) {
        pack::Font& font = set.fonts[key];
        font.key = key;
        font.family = family;
        const auto resolved = render::resolveFontFamily(family);
        if (!resolved) {
            // Records a failure without leaving the constructor; the asked name then stands in for
            // the resolved one, so the rest of the test still runs.
            ADD_FAILURE() << "the font " << family << " that the drawing tests need is not installed";
        }
        font.resolvedFamily = resolved.value_or(family);
    };
    addFont("arabic", "Noto Naskh Arabic");
    addFont("latin", "DejaVu Sans");
}

pack::Symbol& Pack::symbol(const std::string& name, int frames, bool button) {
    return testing::addSymbol(set, name, frames, button);
}

pack::Placement& Pack::place(pack::Symbol& owner, const std::string& name, pack::Art art, double x,
                             double y, int first, int last) {
    return testing::addChild(owner, name, std::move(art), x, y, first, last);
}

pack::ShapeArt Pack::rect(double w, double h, pack::Color fill) {
    pack::ShapeArt shape;
    shape.w = w;
    shape.h = h;
    shape.fill = fill;
    return shape;
}

pack::TextArt text(const std::string& words, double w, double h, double size, bool latin) {
    pack::TextArt t;
    t.text = words;
    t.font = latin ? "latin" : "arabic";
    t.direction = latin ? pack::TextArt::Direction::LeftToRight : pack::TextArt::Direction::RightToLeft;
    t.size = size;
    t.color = color(1, 1, 1);
    t.w = w;
    t.h = h;
    return t;
}

Canvas draw(const display::Stage& stage, render::Renderer& renderer) {
    Canvas canvas(static_cast<int>(stage.width()), static_cast<int>(stage.height()));
    renderer.draw(canvas.cr(), stage);
    return canvas;
}

}  // namespace sullam::rendertest
