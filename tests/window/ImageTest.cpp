// The comparison that the real-window test trusts: if it passed everything, that
// test could not fail; if it failed on noise, it could not pass.

#include "tests/window/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sullam::wintest {
namespace {

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

Surface filled(int w, int h, double r, double g, double b) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(s.get()));
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_paint(cr.get());
    return s;
}

// Paints a square whose colour is `delta` (0..255) brighter in every channel than the
// picture's base colour (0.2, 0.3, 0.4).
void paintSpot(cairo_surface_t* s, int side, int delta) {
    // The square starts at (10, 10) on whole pixels, so its edges are not blended and exactly side
    // × side pixels change. The caller must keep 10 + side within the picture for that count to
    // hold.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(s));
    const double d = delta / 255.0;
    cairo_set_source_rgb(cr.get(), 0.2 + d, 0.3 + d, 0.4 + d);
    cairo_rectangle(cr.get(), 10, 10, side, side);
    cairo_fill(cr.get());
}

TEST(ImageCompare, TellsNoiseFromADifferentPicture) {
    struct Case {
        const char* what;
        int shiftGreen;  // a change of green everywhere (0..255)
        int spotSide;    // a square on a 100 x 100 picture
        int spotDelta;
        bool same;
    };
    // Worked against the default tolerance on 10,000 pixels: a 7 × 7 spot is 49 pixels, a share of
    // 0.0049, which passes; 14 × 14 is 196, a share of 0.0196, which fails though its mean is only
    // 0.98. A difference of 35 is never far, so there the mean decides: 22 × 22 gives 484 × 35 /
    // 10,000 = 1.69 and passes, 40 × 40 gives 5.6 and fails.
    const Case cases[] = {
        {"identical", 0, 0, 0, true},
        {"green one step brighter everywhere", 1, 0, 0, true},
        {"green three steps brighter everywhere", 3, 0, 0, false},
        {"a small far spot (0.5% of the pixels)", 0, 7, 50, true},
        {"a far spot on 2% of the pixels, mean still small", 0, 14, 50, false},
        {"a near spot on 5% of the pixels", 0, 22, 35, true},
        {"a near spot large enough to move the mean", 0, 40, 35, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface a = filled(100, 100, 0.2, 0.3, 0.4);
        Surface b = filled(100, 100, 0.2, 0.3 + c.shiftGreen / 255.0, 0.4);
        if (c.spotSide > 0) paintSpot(b.get(), c.spotSide, c.spotDelta);
        const ImageDiff diff = compareImages(a.get(), b.get());
        EXPECT_EQ(withinTolerance(diff), c.same) << diff.describe();
    }
}

// Both pictures are plain black, so only the one extra row can cause the refusal.
TEST(ImageCompare, PicturesOfDifferentSizesNeverMatch) {
    Surface a = filled(100, 100, 0, 0, 0);
    Surface b = filled(100, 101, 0, 0, 0);
    EXPECT_FALSE(withinTolerance(compareImages(a.get(), b.get())));
}

TEST(ImageCompare, ReadsBackWhatCairoWrote) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "sullam-image-compare.png";
    Surface a = filled(64, 32, 0.2, 0.3, 0.4);
    // The spot makes the picture uneven, so that pixels read back in the wrong place would show.
    paintSpot(a.get(), 16, 100);
    ASSERT_EQ(cairo_surface_write_to_png(a.get(), file.c_str()), CAIRO_STATUS_SUCCESS);
    Surface back = loadPng(file);
    ASSERT_TRUE(back);
    const ImageDiff diff = compareImages(a.get(), back.get());
    EXPECT_TRUE(diff.sameSize);
    // PNG is lossless and the differences are summed as integers, so an exact comparison with zero
    // is right here.
    EXPECT_EQ(diff.meanAbs[0] + diff.meanAbs[1] + diff.meanAbs[2], 0.0);
    EXPECT_FALSE(loadPng(file.string() + ".missing"));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace sullam::wintest
