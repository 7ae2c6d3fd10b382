#pragma once
// What the drawing tests share: small content sets built in code, a canvas to draw a
// stage on at one pixel per stage unit, and ways to read its pixels back.

#include "pack/ContentSet.h"
#include "display/Stage.h"
#include "display/render/Deleters.h"
#include "display/render/Renderer.h"

#include <optional>
#include <ostream>
#include <string>

namespace sullam::rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// Whether every channel is within `tolerance` (0..255) of the expected one.
bool near(const Rgb& actual, const Rgb& expected, int tolerance = 8);

pack::Color color(double r, double g, double b, double a = 1);
Rgb rgbOf(const pack::Color& c);

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};
std::ostream& operator<<(std::ostream& out, const Box& b);

class Canvas {
public:
    Canvas(int width, int height);
    cairo_t* cr() const { return cr_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    Rgb at(display::Point p) const;
    // The bounding box of the pixels of `region` that differ from `background`.
    std::optional<Box> ink(const Rgb& background, const Box& region) const;
    std::optional<Box> ink(const Rgb& background) const { return ink(background, {0, 0, width_, height_}); }

private:
    int width_, height_;
    render::CairoSurfacePtr surface_;
    render::CairoPtr cr_;
};

// A content set of a root symbol "root" on a stage of 400 x 300 with a black
// background, and the two font keys "arabic" (Noto Naskh Arabic) and "latin"
// (DejaVu Sans), resolved as the loader does.
class Pack {
public:
    Pack();
    pack::Symbol& symbol(const std::string& name, int frames = 1, bool button = false);
    pack::Symbol& root() { return set.symbols.at("root"); }

    static pack::Placement& place(pack::Symbol& owner, const std::string& name, pack::Art art,
                                  double x = 0, double y = 0, int first = 1, int last = 1);
    static pack::ShapeArt rect(double w, double h, pack::Color fill);

    pack::ContentSet set;
};

// A right-to-left Arabic text (or, with `latin`, left-to-right) in a box.
pack::TextArt text(const std::string& words, double w, double h, double size, bool latin = false);

// Draws the stage at one pixel per stage unit.
Canvas draw(const display::Stage& stage, render::Renderer& renderer);

inline const Rgb black{0, 0, 0};
inline const Rgb red{255, 0, 0};
inline const Rgb green{0, 255, 0};
inline const Rgb blue{0, 0, 255};
inline const Rgb white{255, 255, 255};

}  // namespace sullam::rendertest
