// The raster cache sizes its rasters in doubles: a margin (half a stroke) far past any
// raster it would keep makes it decline, so that the art is drawn as vectors, instead
// of turning into a negative or wrapped int.

#include "display/render/RasterCache.h"

#include <gtest/gtest.h>

#include <limits>

namespace sullam::render {
namespace {

TEST(RasterCacheBounds, AHugeMarginIsDeclinedBeforeItBecomesAnInt) {
    const CairoSurfacePtr target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64));
    const CairoPtr cr(cairo_create(target.get()));
    struct Case {
        const char* name;
        double scale;
        double margin;
        bool cached;
    } cases[] = {
        {"a stroke that fits", 1, 3, true},
        {"a stroke of 2.1e9", 1, 2.1e9, false},
        {"a stroke of 1e9 in a large window", 3, 1e9, false},
        {"a margin past the largest raster", 1, 4097, false},
        {"no margin at all, NaN", 1, std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCache cache;
        int rasterised = 0;
        cairo_identity_matrix(cr.get());
        cairo_scale(cr.get(), c.scale, c.scale);
        const bool painted =
            cache.paint(cr.get(), "rect", 10, 10, c.margin, 1,
                        [&](cairo_surface_t*, const cairo_matrix_t&) { ++rasterised; });
        EXPECT_EQ(painted, c.cached);
        EXPECT_EQ(rasterised, c.cached ? 1 : 0);
    }
}

}  // namespace
}  // namespace sullam::render
