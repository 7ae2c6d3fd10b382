/*
 * Keeps the parsed SVG pictures by path and draws them through the raster cache, or as vectors
 * when the cache declines. Between beginAhead and finishAhead the same draw call hands the cache's
 * surface to a job thread instead and goes on. Jobs read a picture's bytes and handle in place, so
 * its entry must not be replaced by adopt until finishAhead has joined them.
 */
#include "display/render/SvgDrawing.h"

#include "display/render/SvgRaster.h"

#include <fstream>
#include <system_error>
#include <utility>
#include <iostream>
#include <sstream>

namespace sullam::render {

// The reference stays good while other pictures are added, since a std::map does not move its
// entries; the jobs rely on this.
const SvgDrawing::Picture& SvgDrawing::picture(const pack::SvgArt& svg) {
    const std::string key = svg.path.string();
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        Picture loaded;
        std::string problem;
        std::ifstream in(svg.path, std::ios::binary);
        std::ostringstream bytes;
        // Streaming an empty file inserts nothing and sets the fail bit, so it too counts as
        // unreadable.
        if (in && (bytes << in.rdbuf())) {
            loaded.bytes = std::move(bytes).str();
            GError* raw = nullptr;
            loaded.handle = readSvg(loaded.bytes, &raw);
            const GErrorPtr error(raw);
            if (!loaded.handle && error) {
                problem = std::string(": ") + error->message;
            }
        } else {
            problem = ": the file cannot be read";
        }
        if (!loaded.handle) {
            std::cerr << svg.file << ": the picture cannot be read as SVG" << problem << '\n';
            loaded.bytes.clear();
        }
        // A failed picture is stored as well, with a null handle, so later draws neither read the
        // file nor report it again.
        found = pictures_.emplace(key, std::move(loaded)).first;
    }
    return found->second;
}

void SvgDrawing::adopt(const std::string& path, std::string bytes, RsvgHandlePtr handle) {
    // A null handle is ignored, which leaves the file to be read at its first draw.
    if (handle) {
        pictures_.insert_or_assign(path, Picture{std::move(bytes), std::move(handle)});
    }
}

void SvgDrawing::draw(cairo_t* cr, const pack::SvgArt& svg, double alpha) {
    if (svg.w <= 0 || svg.h <= 0) {
        return;
    }
    const Picture& found = picture(svg);
    RsvgHandle* handle = found.handle.get();
    if (handle == nullptr) {
        return;
    }
    const RasterCache::Rasterise rasterise = [&](cairo_surface_t* surface, const cairo_matrix_t& placement) {
        if (ahead_) {
            rasteriseAhead(found, svg, surface, placement);
        } else {
            rasteriseSvg(handle, found.bytes, svg.w, svg.h, surface, placement);
        }
    };
    std::ostringstream look;
    look << "svg " << svg.w << ' ' << svg.h << ' ' << svg.path.string();
    // paint must come first in this test, as it is what calls the callback that starts a job;
    // `ahead_` then keeps a declined picture from being drawn as vectors.
    if (rasters_.paint(cr, look.str(), svg.w, svg.h, 0, alpha, rasterise) || ahead_) {
        return;
    }
    if (alpha < 1) {
        cairo_push_group(cr);
    }
    renderSvg(cr, handle, svg.w, svg.h);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

void SvgDrawing::beginAhead() { ahead_ = true; }

void SvgDrawing::finishAhead() {
    // Joining comes before anything else: until then a job may still be writing the pixels or
    // using a lent handle.
    for (std::jthread& job : aheadJobs_) {
        job.join();
    }
    for (const CairoSurfacePtr& surface : aheadSurfaces_) {
        cairo_surface_mark_dirty(surface.get());
    }
    aheadJobs_.clear();
    aheadSurfaces_.clear();
    lent_.clear();
    ahead_ = false;
}

void SvgDrawing::rasteriseAhead(const Picture& picture, const pack::SvgArt& svg, cairo_surface_t* surface,
                                const cairo_matrix_t& placement) {
    // The job sees only the pixel memory, through a surface of its own: the cache's
    // surface object stays with this thread.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (pixels == nullptr) {
        return;
    }
    // Only the first job for a picture in this pass gets its handle. If the picture is shown at
    // two sizes, the second job parses a copy from the bytes.
    RsvgHandle* own = lent_.insert(&picture).second ? picture.handle.get() : nullptr;
    const std::string_view bytes = picture.bytes;
    const double w = svg.w, h = svg.h;
    // Captured by value, as the job outlives this call; only the pixels, the bytes and the handle
    // are still shared.
    auto job = [=] {
        RsvgHandlePtr copy;
        RsvgHandle* handle = own;
        if (handle == nullptr) {
            copy = readSvg(bytes);
            handle = copy.get();
        }
        const CairoSurfacePtr target(
            cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
        if (handle != nullptr && cairo_surface_status(target.get()) == CAIRO_STATUS_SUCCESS) {
            rasteriseSvg(handle, bytes, w, h, target.get(), placement);
        }
    };
    // The reference is taken before the thread starts, so the pixel memory stays even if the cache
    // lets the surface go meanwhile.
    aheadSurfaces_.emplace_back(cairo_surface_reference(surface));
    try {
        // The job is copied, not moved, so it can still be run below when no thread starts.
        aheadJobs_.emplace_back(job);
    } catch (const std::system_error&) {
        job();  // no thread to be had: here, then
    }
}

}  // namespace sullam::render
