#pragma once
// Rendering an SVG document into a box, and rasterising a big one on several cores: a
// full-stage background can take tens of milliseconds to rasterise, and it is made on
// the first frame and again after each resize of the window.

#include "display/render/Deleters.h"

#include <cairo.h>

#include <filesystem>

namespace sullam::render {

// Draws the document scaled into the box (0,0,w,h) of cr's user space.
void renderSvg(cairo_t* cr, RsvgHandle* picture, double w, double h);

// Rasterises the document into a fresh, clear ARGB32 image surface; `placement` maps
// the box (0,0,w,h) to the surface's pixels. A big surface is cut into horizontal bands
// drawn at the same time, each by a thread with a copy of the picture read from `file`
// (a handle must not be used by two threads at once); the bands meet without a seam.
void rasteriseSvg(RsvgHandle* picture, const std::filesystem::path& file, double w, double h,
                  cairo_surface_t* surface, const cairo_matrix_t& placement);

}  // namespace sullam::render
