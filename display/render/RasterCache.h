#pragma once
// Upright art (neither turned nor mirrored) drawn once per size on the device and then
// only copied: far cheaper than filling gradients through antialiased masks or
// rendering SVG every frame. The copy lands on whole device pixels, so it is as sharp
// as it was made; its place may move by up to half a pixel from the vector one.

#include "display/render/Deleters.h"

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace sullam::render {

class RasterCache {
public:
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

private:
    using Key = std::tuple<std::string, int, int>;  // look, device width and height
    struct Raster {
        CairoSurfacePtr surface;
        int padX = 0, padY = 0;  // device pixels around the box
    };

    std::map<Key, Raster> rasters_;
    std::size_t bytes_ = 0;
};

}  // namespace sullam::render
