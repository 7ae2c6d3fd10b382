#pragma once
// One drawing of the display tree, back to front. Every clip draws in its own
// coordinates under display::Affine's matrix, the one hit-testing uses, so a click
// lands on what was drawn under it. Opacity multiplies down the tree; a translucent
// clip of several parts is composed offscreen first, on a surface no larger than
// what it draws.

#include "display/Clip.h"
#include "display/render/RasterCache.h"
#include "display/render/SvgDrawing.h"
#include "display/render/TextDrawing.h"

#include <cairo.h>

namespace sullam::render {

class TreePainter {
public:
    TreePainter(cairo_t* cr, RasterCache& rasters, TextDrawing& texts, SvgDrawing& svgs)
        : cr_(cr), rasters_(rasters), texts_(texts), svgs_(svgs) {}

    void paint(const display::Clip& clip, double inheritedAlpha);

private:
    struct DeviceBox;

    // Saves the state and applies the clip's placement; false (with nothing saved)
    // when the clip draws nothing at all.
    bool enter(const display::Clip& clip, double inheritedAlpha, double& alpha);
    void paintContent(const display::Clip& clip, double alpha);
    void paintArt(const display::Clip& leaf, const pack::Art& art, double alpha);

    void addBounds(const display::Clip& clip, DeviceBox& box);
    void addContentBounds(const display::Clip& clip, DeviceBox& box);
    void addArtBounds(const display::Clip& leaf, const pack::Art& art, DeviceBox& box);

    cairo_t* cr_;
    RasterCache& rasters_;
    TextDrawing& texts_;
    SvgDrawing& svgs_;
};

}  // namespace sullam::render
