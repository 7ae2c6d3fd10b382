#pragma once
// The content's SVG pictures, scaled into their (0,0,w,h) box. Each file is read once;
// an upright picture is drawn through the raster cache, a turned one as vectors.

#include "pack/ContentSet.h"
#include "display/render/Deleters.h"
#include "display/render/RasterCache.h"

#include <cairo.h>

#include <map>
#include <string>

namespace sullam::render {

class SvgDrawing {
public:
    explicit SvgDrawing(RasterCache& rasters) : rasters_(rasters) {}
    void draw(cairo_t* cr, const pack::SvgArt& svg, double alpha);

private:
    // nullptr when the file cannot be read; that is told once, on stderr.
    RsvgHandle* handle(const pack::SvgArt& svg);

    RasterCache& rasters_;
    std::map<std::string, RsvgHandlePtr> handles_;
};

}  // namespace sullam::render
