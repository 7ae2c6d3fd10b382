#pragma once
// The content's SVG pictures, scaled into their (0,0,w,h) box. Each file is read and
// parsed once (its bytes are kept for the threads that rasterise a big picture); an
// upright picture is drawn through the raster cache, a turned one as vectors.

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
    struct Picture {
        std::string bytes;     // the file as read
        RsvgHandlePtr handle;  // null when the file cannot be read as SVG
    };

    // Its handle is null when the file cannot be read; that is told once, on stderr.
    const Picture& picture(const pack::SvgArt& svg);

    RasterCache& rasters_;
    std::map<std::string, Picture> pictures_;
};

}  // namespace sullam::render
