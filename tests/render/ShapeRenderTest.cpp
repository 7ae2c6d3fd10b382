// Shapes land on their pixels: fill, corners, ellipse, gradient, stroke and opacity.

#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace sullam::rendertest {
namespace {

struct Probe {
    int x, y;
    Rgb expected;
};

// No fill, stroke or gradient is set here, so the shape paints nothing until the caller adds one.
pack::ShapeArt shape(pack::ShapeArt::Kind kind, double w, double h) {
    pack::ShapeArt s;
    s.kind = kind;
    s.w = w;
    s.h = h;
    return s;
}

TEST(ShapeDrawing, PixelsOfEachKindOfShape) {
    using Kind = pack::ShapeArt::Kind;
    struct Case {
        const char* name;
        pack::ShapeArt art;
        double alpha;
        std::vector<Probe> probes;  // the shape stands at (50, 40)
    };
    pack::ShapeArt plain = Pack::rect(100, 60, color(1, 0, 0));
    pack::ShapeArt rounded = plain;
    // The corner circle is centred at (70, 60). The middle of pixel (51, 41) is about 26 units
    // from there, beyond the radius of 20, so the pixel stays black.
    rounded.radius = 20;
    // The half axes are 50 and 30 around (100, 70). Pixel (52, 42) gives about 0.90 + 0.84 in the
    // ellipse equation, more than 1, so it is outside.
    pack::ShapeArt ellipse = shape(Kind::Ellipse, 100, 60);
    ellipse.fill = color(1, 0, 0);
    pack::ShapeArt gradient = shape(Kind::Rect, 100, 60);
    gradient.fill = color(0, 1, 0);  // a gradient is drawn instead of the fill
    // Row 40 is sampled at its middle, 0.5 of 60 units down, so it is already slightly blue: about
    // (253, 0, 2), within the tolerance of the probe.
    gradient.gradient = pack::Gradient{color(1, 0, 0), color(0, 0, 1)};
    pack::ShapeArt outline = shape(Kind::Rect, 100, 60);
    outline.stroke = color(1, 1, 1);
    outline.strokeWidth = 4;
    pack::ShapeArt framed = Pack::rect(100, 60, color(1, 0, 0));
    framed.stroke = color(0, 0, 1);
    // Pixel (52, 70) lies where the inner half of the stroke covers the fill. Fading the two one
    // after the other would leave 64 of red there; fading the finished shape leaves none.
    framed.strokeWidth = 12;

    const Case cases[] = {
        {"rect fills its box and nothing else", plain, 1,
         {{100, 70, red}, {50, 40, red}, {149, 99, red}, {49, 70, black}, {150, 70, black},
          {100, 39, black}, {100, 100, black}}},
        {"rounded corners leave the corner out", rounded, 1,
         {{51, 41, black}, {148, 98, black}, {100, 41, red}, {51, 70, red}}},
        {"ellipse touches the middle of each side only", ellipse, 1,
         {{100, 70, red}, {51, 70, red}, {100, 41, red}, {52, 42, black}, {147, 97, black}}},
        {"vertical gradient from top to bottom colour", gradient, 1,
         {{100, 40, {251, 0, 4}}, {100, 99, {4, 0, 251}}, {100, 70, {128, 0, 128}}}},
        {"stroke without fill is centred on the edge", outline, 1,
         {{50, 70, white}, {100, 40, white}, {48, 70, white}, {100, 70, black}, {55, 70, black}}},
        {"opacity of a leaf", plain, 0.5, {{100, 70, {128, 0, 0}}, {20, 20, black}}},
        {"a translucent framed shape does not show its fill under its stroke", framed, 0.5,
         {{52, 70, {0, 0, 128}}, {100, 70, {128, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pack p;
        pack::Placement& placed = Pack::place(p.root(), "", c.art, 50, 40);
        placed.keys.front().at.alpha = c.alpha;
        const display::Stage stage(p.set);
        render::Renderer renderer(p.set);
        const Canvas canvas = draw(stage, renderer);
        for (const Probe& probe : c.probes) {
            // The tolerance is spelled out because a default argument is lost when near is passed
            // as a function.
            EXPECT_PRED3(near, canvas.at(probe.x, probe.y), probe.expected, 6)
                << "at " << probe.x << "," << probe.y;
        }
    }
}

TEST(ShapeDrawing, ShapesWithoutSizeOrPaintDrawNothing) {
    Pack p;
    pack::ShapeArt empty = Pack::rect(0, 50, color(1, 0, 0));
    pack::ShapeArt bare = shape(pack::ShapeArt::Kind::Ellipse, 0, 0);
    // This one has paint but no extent; the stroke's own width must not leave a speck at (60, 60).
    bare.stroke = color(1, 1, 1);
    bare.strokeWidth = 5;
    pack::ShapeArt unpainted = shape(pack::ShapeArt::Kind::Rect, 100, 100);
    Pack::place(p.root(), "", empty, 10, 10);
    Pack::place(p.root(), "", bare, 60, 60);
    Pack::place(p.root(), "", unpainted, 100, 100);
    Pack::place(p.root(), "", Pack::rect(20, 20, color(0, 1, 0)), 300, 200);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    const auto ink = canvas.ink(black);
    ASSERT_TRUE(ink);
    // The three shapes before it stand further left and higher, so a single pixel from one of them
    // would move this corner away from (300, 200).
    EXPECT_EQ(ink->left, 300);
    EXPECT_EQ(ink->top, 200);
    EXPECT_EQ(canvas.at(310, 210), green) << "drawing goes on after the empty shapes";
}

}  // namespace
}  // namespace sullam::rendertest
