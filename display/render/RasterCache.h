#pragma once
// Upright art (neither turned nor mirrored) drawn once per size on the device and then
// only copied: far cheaper than filling gradients through antialiased masks or
// rendering SVG every frame. The copy lands on whole device pixels, so it is as sharp
// as it was made; its place may move by up to half a pixel from the vector one.
//
// What it keeps, and for how long:
// - The rasters serve one size of target at a time. A paint onto an image surface of
//   another size (the window was resized) drops every raster first: they were made
//   for a scale that is no longer shown, and a window resized many times would
//   otherwise keep the pictures of every size it passed through.
// - At one size the rasters of every screen shown are kept, up to a bound in bytes
//   that holds all the pictures of a 4000 x 3000 window; past it the rasters used
//   longest ago go first. A raster larger than the whole bound is not kept at all.

#include "display/render/Deleters.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace sullam::render {

class RasterCache {
public:
    static constexpr std::size_t defaultMaxBytes = std::size_t{128} << 20;

    explicit RasterCache(std::size_t maxBytes = defaultMaxBytes) : maxBytes_(maxBytes) {}

    // Draws the art of box (0,0,w,h) that may spill `margin` user units past its box
    // (half a stroke), faded by `alpha`. `paintArt` draws it at alpha 1 into the box.
    // `look` tells what is drawn, so that equal art placed many times (the rungs of a
    // ladder) is rasterised once. Returns false when the current matrix is not upright,
    // or when the art with its margin is too large on the device to keep: draw the
    // vectors then.
    bool paint(cairo_t* cr, const std::string& look, double w, double h, double margin,
               double alpha, const std::function<void(cairo_t*)>& paintArt);

    // The same, for art that fills a fresh surface itself: `rasterise` draws into the
    // clear ARGB32 surface, where `placement` maps the box (0,0,w,h) to its pixels.
    using Rasterise = std::function<void(cairo_surface_t* surface, const cairo_matrix_t& placement)>;
    bool paint(cairo_t* cr, const std::string& look, double w, double h, double margin,
               double alpha, const Rasterise& rasterise);

    // The pixel memory of the rasters kept, and how many there are.
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return rasters_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;  // look, device width and height
    struct Raster {
        CairoSurfacePtr surface;
        int padX = 0, padY = 0;  // device pixels around the box
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    struct TargetSize {
        int width = 0, height = 0;
        bool operator==(const TargetSize&) const = default;
    };

    void followTarget(cairo_t* cr);
    void makeRoomFor(std::size_t bytes);

    std::map<Key, Raster> rasters_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    TargetSize target_;  // the size of image target the rasters were made for
};

}  // namespace sullam::render
