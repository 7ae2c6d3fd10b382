/*
 * Loads PNG pictures and measures how far two of them differ, by two figures: the mean difference
 * of each colour channel, and the share of pixels where some channel is far off. The first catches
 * a slight change spread over the picture, the second a strong change in a small place.
 * `compareImages` only measures; `withinTolerance` then judges the result, and `describe` words it
 * for a failure message.
 */
#include "tests/window/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace sullam::wintest {
namespace {

// Both formats keep a pixel in one 32-bit word with the colours at the same bits, which the
// comparison loop relies on.
bool isPixelFormat(cairo_surface_t* s) {
    const auto format = cairo_image_surface_get_format(s);
    return format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
}

}  // namespace

Surface loadPng(const std::filesystem::path& file) {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    // On failure cairo returns a surface in an error state, not a null pointer, so the status has
    // to be asked.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS || !isPixelFormat(s.get()))
        return nullptr;
    return s;
}

ImageDiff compareImages(cairo_surface_t* a, cairo_surface_t* b, const Tolerance& tolerance) {
    ImageDiff diff;
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    // An empty picture is turned away here too, which keeps the divisions by the pixel count below
    // from dividing by zero.
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b) ||
        w == 0 || h == 0 || !isPixelFormat(a) || !isPixelFormat(b))
        return diff;
    diff.sameSize = true;
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const unsigned char* rowA = cairo_image_surface_get_data(a);
    const unsigned char* rowB = cairo_image_surface_get_data(b);
    // The stride is in bytes and may exceed four times the width, so the rows advance as byte
    // pointers and are cast to pixels one row at a time.
    const auto strideA = static_cast<std::size_t>(cairo_image_surface_get_stride(a));
    const auto strideB = static_cast<std::size_t>(cairo_image_surface_get_stride(b));

    std::uint64_t sums[3] = {0, 0, 0};
    std::uint64_t far = 0;
    for (int y = 0; y < h; ++y, rowA += strideA, rowB += strideB) {
        const auto* pa = reinterpret_cast<const std::uint32_t*>(rowA);
        const auto* pb = reinterpret_cast<const std::uint32_t*>(rowB);
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                // Channel c: red at bits 16..23, green 8..15, blue 0..7; the pictures are
                // opaque, so premultiplication does not change them.
                const int shift = 16 - 8 * c;
                const int va = static_cast<int>((pa[x] >> shift) & 0xffu);
                const int vb = static_cast<int>((pb[x] >> shift) & 0xffu);
                const int d = std::abs(va - vb);
                sums[c] += static_cast<std::uint64_t>(d);
                worst = std::max(worst, d);
            }
            // A pixel counts once however many of its channels are off: differences of 10, 50 and
            // 45 give a worst of 50, one far pixel at the default limit of 40.
            if (worst > tolerance.far) ++far;
        }
    }
    const auto pixels = static_cast<double>(w) * static_cast<double>(h);
    for (int c = 0; c < 3; ++c) diff.meanAbs[c] = static_cast<double>(sums[c]) / pixels;
    diff.farShare = static_cast<double>(far) / pixels;
    return diff;
}

bool withinTolerance(const ImageDiff& diff, const Tolerance& tolerance) {
    // `sameSize` must be tested: a comparison that was turned away leaves the other figures at
    // zero, which would pass. The limits are strict, so a mean of exactly 2.0 fails by default.
    return diff.sameSize && std::all_of(std::begin(diff.meanAbs), std::end(diff.meanAbs),
                                        [&](double m) { return m < tolerance.meanAbs; }) &&
           diff.farShare < tolerance.farShare;
}

std::string ImageDiff::describe() const {
    if (!sameSize) return "the pictures differ in size";
    std::ostringstream s;
    s << "mean difference r/g/b " << meanAbs[0] << "/" << meanAbs[1] << "/" << meanAbs[2]
      << ", " << farShare * 100 << "% of pixels far apart";
    return s.str();
}

}  // namespace sullam::wintest
