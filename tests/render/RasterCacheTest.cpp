// What the raster cache keeps: the pictures of the target size in use, within a bound
// in bytes, the ones used longest ago going first; and a big raster's pixels stay
// valid for as long as anyone holds its surface.

#include "display/render/RasterCache.h"
#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace sullam::rendertest {
namespace {

using render::CairoPtr;
using render::CairoSurfacePtr;
using render::RasterCache;

// A target as the window's is: an image surface with a stage of 1280 x 720 scaled to
// fit it.
struct Target {
    Target(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          cr(cairo_create(surface.get())) {
        const double scale = std::min(width / 1280.0, height / 720.0);
        cairo_scale(cr.get(), scale, scale);
    }
    CairoSurfacePtr surface;
    CairoPtr cr;
};

// Fills the art's box with one colour, and counts how often it was asked to.
struct CountingArt {
    int rasterised = 0;
    double r = 1, g = 0, b = 0;
    RasterCache::Rasterise rasterise() {
        return [this](cairo_surface_t* surface, const cairo_matrix_t& placement) {
            ++rasterised;
            const CairoPtr cr(cairo_create(surface));
            cairo_set_matrix(cr.get(), &placement);
            cairo_rectangle(cr.get(), 0, 0, 100, 100);
            cairo_set_source_rgb(cr.get(), r, g, b);
            cairo_fill(cr.get());
        };
    }
};

// One frame of a screen: a full-stage background and a few pieces of art of their
// own sizes, at their places.
void drawFrame(RasterCache& cache, cairo_t* cr) {
    struct Piece {
        const char* look;
        double x, y, w, h;
    };
    const Piece pieces[] = {{"background", 0, 0, 1280, 720},
                            {"card", 100, 200, 400, 300},
                            {"button", 900, 600, 150, 56},
                            {"star", 60, 60, 40, 40}};
    CountingArt art;
    for (const Piece& p : pieces) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        EXPECT_TRUE(cache.paint(cr, p.look, p.w, p.h, 0, 1, art.rasterise())) << p.look;
        cairo_restore(cr);
    }
}

TEST(RasterCache, AfterManyResizesItHoldsWhatAFreshCacheHoldsForTheSizeShown) {
    RasterCache fresh;
    {
        Target window(1280, 720);
        drawFrame(fresh, window.cr.get());
    }
    ASSERT_GT(fresh.bytes(), 1280u * 720 * 4) << "the frame draws at least a full-stage raster";

    RasterCache resized;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> width(1, 2000), height(1, 1500);
    for (int i = 0; i < 200; ++i) {
        Target window(width(random), height(random));
        drawFrame(resized, window.cr.get());
        EXPECT_LE(resized.bytes(), RasterCache::defaultMaxBytes);
    }
    for (const auto& [w, h] : {std::pair{4000, 3000}, std::pair{1, 1}, std::pair{1280, 720}}) {
        Target window(w, h);
        drawFrame(resized, window.cr.get());
    }
    EXPECT_EQ(resized.bytes(), fresh.bytes());
    EXPECT_EQ(resized.size(), fresh.size());
}

TEST(RasterCache, WhatCountsAsAnotherTargetSize) {
    struct Case {
        const char* name;
        int width, height;  // of the second target; the first is 640 x 360
        bool group;         // the second paint happens inside a pushed group
        bool kept;          // the raster of the first paint serves the second
    };
    const Case cases[] = {
        {"another surface of the same size (the next frame)", 640, 360, false, true},
        {"a group pushed on the same target", 0, 0, true, true},
        {"a wider target", 641, 360, false, false},
        {"a lower target", 640, 359, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCache cache;
        CountingArt art;
        Target first(640, 360);  // the stage at half its size: the card is 50 x 50 pixels
        ASSERT_TRUE(cache.paint(first.cr.get(), "card", 100, 100, 0, 1, art.rasterise()));
        if (c.group) {
            // Clipped first, as a faded clip's group is: its surface is only that large.
            cairo_rectangle(first.cr.get(), 0, 0, 100, 100);
            cairo_clip(first.cr.get());
            cairo_push_group(first.cr.get());
            ASSERT_TRUE(cache.paint(first.cr.get(), "card", 100, 100, 0, 1, art.rasterise()));
            cairo_pattern_destroy(cairo_pop_group(first.cr.get()));
        } else {
            Target second(c.width, c.height);
            cairo_identity_matrix(second.cr.get());
            cairo_scale(second.cr.get(), 0.5, 0.5);  // the same 50 x 50 pixels
            ASSERT_TRUE(cache.paint(second.cr.get(), "card", 100, 100, 0, 1, art.rasterise()));
        }
        EXPECT_EQ(art.rasterised, c.kept ? 1 : 2);
        EXPECT_EQ(cache.size(), 1u);
    }
}

TEST(RasterCache, PastItsBoundTheRasterUsedLongestAgoGoesFirst) {
    const std::size_t oneRaster = 10 * 10 * 4;
    RasterCache cache(3 * oneRaster);
    Target target(64, 64);
    cairo_identity_matrix(target.cr.get());
    CountingArt a, b, c, d;
    const auto paint = [&](const char* look, CountingArt& art) {
        return cache.paint(target.cr.get(), look, 10, 10, 0, 1, art.rasterise());
    };
    ASSERT_TRUE(paint("a", a) && paint("b", b) && paint("c", c));
    ASSERT_TRUE(paint("a", a));  // a is now the most recent, b the oldest
    ASSERT_TRUE(paint("d", d));
    EXPECT_EQ(cache.bytes(), 3 * oneRaster);
    EXPECT_EQ(cache.size(), 3u);
    ASSERT_TRUE(paint("a", a) && paint("c", c) && paint("d", d));
    EXPECT_EQ(a.rasterised, 1) << "a was used after b, so b went first";
    EXPECT_EQ(c.rasterised, 1);
    EXPECT_EQ(d.rasterised, 1);
    ASSERT_TRUE(paint("b", b));
    EXPECT_EQ(b.rasterised, 2) << "b was dropped and has to be made again";

    // Larger than the whole bound: drawn as vectors, and nothing kept is dropped for it.
    CountingArt huge;
    EXPECT_FALSE(cache.paint(target.cr.get(), "huge", 40, 40, 0, 1, huge.rasterise()));
    EXPECT_EQ(huge.rasterised, 0);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(RasterCache, ABigRasterStartsClearAndOutlivesTheCacheWhileHeld) {
    // 300 x 300 pixels: far past the size from which a raster gets pages of its own.
    Canvas canvas(400, 400);
    cairo_set_source_rgb(canvas.cr(), 0, 0, 1);
    cairo_paint(canvas.cr());
    CairoSurfacePtr held;
    {
        RasterCache cache;
        const auto leftHalf = [&](cairo_surface_t* surface, const cairo_matrix_t& placement) {
            held.reset(cairo_surface_reference(surface));
            const CairoPtr cr(cairo_create(surface));
            cairo_set_matrix(cr.get(), &placement);
            cairo_rectangle(cr.get(), 0, 0, 150, 300);
            cairo_set_source_rgb(cr.get(), 1, 0, 0);
            cairo_fill(cr.get());
        };
        cairo_translate(canvas.cr(), 50, 50);
        ASSERT_TRUE(cache.paint(canvas.cr(), "half", 300, 300, 0, 1, RasterCache::Rasterise(leftHalf)));
        EXPECT_EQ(cache.bytes(), 300u * 300 * 4);
    }
    EXPECT_EQ(canvas.at(100, 200), red) << "the drawn half";
    EXPECT_EQ(canvas.at(300, 200), (Rgb{0, 0, 255})) << "the undrawn half lets the target show";
    EXPECT_EQ(canvas.at(20, 20), (Rgb{0, 0, 255}));

    // The cache is gone; the surface it made still reads back what was drawn on it.
    ASSERT_TRUE(held);
    cairo_surface_flush(held.get());
    const auto* pixels = cairo_image_surface_get_data(held.get());
    ASSERT_NE(pixels, nullptr);
    const int stride = cairo_image_surface_get_stride(held.get());
    const auto word = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + x * 4);
    };
    EXPECT_EQ(word(10, 150), 0xffff0000u);
    EXPECT_EQ(word(290, 150), 0u);
}

}  // namespace
}  // namespace sullam::rendertest
