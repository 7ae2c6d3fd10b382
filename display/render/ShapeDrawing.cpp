/*
 * Draws one content shape with cairo, straight onto the target or by way of the raster cache.
 * drawShape picks the route: anything but a plain rectangle is offered to the cache with a key
 * from lookOf and a callback that draws the vectors opaque, and drawShapeVectors takes over when
 * the cache declines. Opacity stays out of the key, so a fading shape does not need a new one at
 * each step. The path helpers only build an outline; fill and stroke then share it.
 */
#include "display/render/ShapeDrawing.h"

#include "display/render/Deleters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <numbers>

namespace sullam::render {
namespace {

constexpr double quarterTurn = std::numbers::pi / 2;

void roundedRectPath(cairo_t* cr, double w, double h, double radius) {
    // The radius is cut to half the shorter side so that opposite corners cannot overlap: 100 x 40
    // with radius 30 gets 20. Zero or negative ends as a plain rectangle.
    const double r = std::min({radius, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, 0, 0, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    // The order of the arcs matters: cairo joins each one to the end of the last with a straight
    // line, and those lines are the sides.
    cairo_arc(cr, w - r, r, r, -quarterTurn, 0);
    cairo_arc(cr, w - r, h - r, r, 0, quarterTurn);
    cairo_arc(cr, r, h - r, r, quarterTurn, 2 * quarterTurn);
    cairo_arc(cr, r, r, r, 2 * quarterTurn, 3 * quarterTurn);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double w, double h) {
    // The path keeps its device coordinates, so the unit circle may be scaled to the
    // box and the matrix restored before filling: the stroke stays evenly wide.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Both sides must be above zero, as a zero scale would put the context into an error state;
    // drawShapeVectors returns early for such boxes.
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 4 * quarterTurn);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fillPath(cairo_t* cr, const pack::ShapeArt& shape, double alpha) {
    // A gradient wins over a plain fill. Without one, `fill` must be set, which the caller has
    // checked.
    if (shape.gradient) {
        const CairoPatternPtr gradient(cairo_pattern_create_linear(0, 0, 0, shape.h));
        const pack::Gradient& g = *shape.gradient;
        cairo_pattern_add_color_stop_rgba(gradient.get(), 0, g.top.r, g.top.g, g.top.b,
                                          g.top.a * alpha);
        cairo_pattern_add_color_stop_rgba(gradient.get(), 1, g.bottom.r, g.bottom.g, g.bottom.b,
                                          g.bottom.a * alpha);
        cairo_set_source(cr, gradient.get());
    } else {
        setSourceColor(cr, *shape.fill, alpha);
    }
    // The path is kept for the stroke that may follow.
    cairo_fill_preserve(cr);
}

// Everything that decides the shape's pixels, as raw bytes.
std::string lookOf(const pack::ShapeArt& s) {
    const auto color = [](const std::optional<pack::Color>& c) {
        // A missing colour gets red -1, so that no fill and a transparent black fill give
        // different keys.
        return c ? std::array{c->r, c->g, c->b, c->a} : std::array{-1.0, 0.0, 0.0, 0.0};
    };
    const std::array<double, 4> top = color(s.gradient ? std::optional(s.gradient->top) : std::nullopt);
    const std::array<double, 4> bottom =
        color(s.gradient ? std::optional(s.gradient->bottom) : std::nullopt);
    // A new field that changes the pixels must be added here too, or shapes that differ in it
    // alone would share a raster.
    const std::array<std::array<double, 4>, 6> values{
        std::array{s.kind == pack::ShapeArt::Kind::Ellipse ? 1.0 : 0.0, s.w, s.h, s.radius},
        color(s.fill), top, bottom, color(s.stroke), std::array{s.strokeWidth, 0.0, 0.0, 0.0}};
    std::string look(sizeof values, '\0');
    std::memcpy(look.data(), values.data(), sizeof values);
    return look;
}

}  // namespace

void setSourceColor(cairo_t* cr, const pack::Color& color, double alpha) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * alpha);
}

void drawShape(cairo_t* cr, RasterCache& rasters, const pack::ShapeArt& shape, double alpha) {
    const bool strokes = shape.stroke && shape.strokeWidth > 0;
    const bool plain = shape.kind == pack::ShapeArt::Kind::Rect && shape.radius <= 0 &&
                       !shape.gradient && !strokes;
    if (!plain) {
        // The stroke is centred on the outline, so half lies outside the box: a width of 6 needs a
        // margin of 3.
        const double margin = strokes ? shape.strokeWidth / 2 : 0;
        const auto vectors = [&](cairo_t* target) { drawShapeVectors(target, shape, 1); };
        if (rasters.paint(cr, lookOf(shape), shape.w, shape.h, margin, alpha, vectors)) {
            return;
        }
    }
    drawShapeVectors(cr, shape, alpha);
}

void drawShapeVectors(cairo_t* cr, const pack::ShapeArt& shape, double alpha) {
    if (shape.w <= 0 || shape.h <= 0) {
        return;
    }
    const bool fills = shape.fill || shape.gradient;
    const bool strokes = shape.stroke && shape.strokeWidth > 0;
    if (!fills && !strokes) {
        return;
    }
    // A translucent shape with both fill and stroke is composed first, so the inner
    // half of the stroke does not show the fill through it.
    const bool grouped = fills && strokes && alpha < 1;
    // With alpha 0.5 put on each part, an opaque fill under an opaque stroke would cover 0.75
    // where they overlap; opaque parts in a group, faded once, cover 0.5 throughout.
    const double partAlpha = grouped ? 1.0 : alpha;
    if (grouped) {
        cairo_push_group(cr);
    }
    cairo_new_path(cr);
    if (shape.kind == pack::ShapeArt::Kind::Ellipse) {
        ellipsePath(cr, shape.w, shape.h);
    } else {
        roundedRectPath(cr, shape.w, shape.h, shape.radius);
    }
    if (fills) {
        fillPath(cr, shape, partAlpha);
    }
    if (strokes) {
        setSourceColor(cr, *shape.stroke, partAlpha);
        cairo_set_line_width(cr, shape.strokeWidth);
        cairo_stroke_preserve(cr);
    }
    // Fill and stroke both left the path in place; it is dropped so that it does not join the next
    // drawing.
    cairo_new_path(cr);
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

}  // namespace sullam::render
