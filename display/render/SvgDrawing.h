#pragma once
// The content's SVG pictures, scaled into their (0,0,w,h) box. Each file is read and
// parsed once (its bytes are kept for the threads that rasterise a big picture); an
// upright picture is drawn through the raster cache, a turned one as vectors.

#include "pack/ContentSet.h"
#include "display/render/Deleters.h"
#include "display/render/RasterCache.h"

#include <cairo.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sullam::render {

class SvgDrawing {
public:
    explicit SvgDrawing(RasterCache& rasters) : rasters_(rasters) {}
    void draw(cairo_t* cr, const pack::SvgArt& svg, double alpha);

    // Takes a picture already read and parsed (by the pack's check at load) for the
    // file at `path`, as pack::SvgArt::path names it, so that it is not read again.
    // `handle` must have been read from `bytes`, and no other thread may use it now.
    void adopt(const std::string& path, std::string bytes, RsvgHandlePtr handle);

    // Between these two, a picture the raster cache has no raster of yet is rasterised
    // on a thread of its own, straight into the cache's fresh surface, and the call
    // returns at once; nothing else of the picture is drawn (a turned one is skipped).
    // Only for a pass whose clip is empty, so that cairo reads none of those pixels
    // while they are made: `finishAhead` waits for every thread and hands the pixels
    // back to cairo. The first frame draws its pictures this way, on all cores and
    // while the main thread lays out the texts, then draws the screen from the cache.
    void beginAhead();
    void finishAhead();

private:
    struct Picture {
        std::string bytes;     // the file as read
        RsvgHandlePtr handle;  // null when the file cannot be read as SVG
    };

    // Its handle is null when the file cannot be read; that is told once, on stderr.
    const Picture& picture(const pack::SvgArt& svg);

    // Rasterises on a thread, with the picture's own handle when no other thread of
    // this pass has it yet, else with one read from its bytes.
    void rasteriseAhead(const Picture& picture, const pack::SvgArt& svg, cairo_surface_t* surface,
                        const cairo_matrix_t& placement);

    RasterCache& rasters_;
    std::map<std::string, Picture> pictures_;
    bool ahead_ = false;
    std::vector<std::jthread> aheadJobs_;
    std::vector<CairoSurfacePtr> aheadSurfaces_;  // kept alive until their job is joined
    std::set<const Picture*> lent_;               // pictures whose handle a job has
};

}  // namespace sullam::render
