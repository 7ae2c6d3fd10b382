#pragma once
// Rendering an SVG document into a box, and rasterising a big one on several cores: a
// full-stage background can take tens of milliseconds to rasterise, and it is made on
// the first frame and again after each resize of the window.

#include "display/render/Deleters.h"

#include <cairo.h>

#include <string_view>

namespace sullam::render {

// Reads a document from its bytes in memory, as the pack's check at load parses it:
// with no base file, so it follows no reference to another file. nullptr when they are
// not SVG, with the reason in `error` when one is given.
RsvgHandlePtr readSvg(std::string_view bytes, GError** error = nullptr);

// Draws the document scaled into the box (0,0,w,h) of cr's user space.
void renderSvg(cairo_t* cr, RsvgHandle* picture, double w, double h);

// Rasterises the document into a fresh, clear ARGB32 image surface; `placement` maps
// the box (0,0,w,h) to the surface's pixels. A big surface is cut into horizontal bands
// drawn at the same time; a handle must not be used by two threads at once, so each
// helper thread draws with a handle of its own read from `bytes` (those `picture` was
// read from), never from the disk again. The bands meet without a seam.
void rasteriseSvg(RsvgHandle* picture, std::string_view bytes, double w, double h, cairo_surface_t* surface,
                  const cairo_matrix_t& placement);

}  // namespace sullam::render
