#pragma once
// Rectangles (with rounded corners) and ellipses of the content, in their (0,0,w,h) box.

#include "pack/ContentSet.h"
#include "display/render/RasterCache.h"

#include <cairo.h>

namespace sullam::render {

// Plain rectangles are filled directly; anything costlier to fill (rounded corners,
// ellipses, gradients, strokes) goes through the raster cache when upright.
void drawShape(cairo_t* cr, RasterCache& rasters, const pack::ShapeArt& shape, double alpha);

// The shape as vectors.
void drawShapeVectors(cairo_t* cr, const pack::ShapeArt& shape, double alpha);

// The colour of the content, with the opacity inherited from the tree.
void setSourceColor(cairo_t* cr, const pack::Color& color, double alpha);

}  // namespace sullam::render
