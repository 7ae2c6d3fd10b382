#include "display/render/RasterCache.h"

#include <algorithm>
#include <cmath>

namespace sullam::render {
namespace {

// Past this many bytes of rasters (a window resized many times) they are made anew.
constexpr std::size_t maxBytes = std::size_t{128} << 20;
// Beyond this size on the device a raster costs more memory than it saves time.
constexpr double maxSide = 4096;

int devicePixels(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

bool RasterCache::paint(cairo_t* cr, const std::string& look, double w, double h, double margin,
                        double alpha, const std::function<void(cairo_t*)>& paintArt) {
    const Rasterise rasterise = [&](cairo_surface_t* surface, const cairo_matrix_t& placement) {
        const CairoPtr target(cairo_create(surface));
        cairo_set_matrix(target.get(), &placement);
        paintArt(target.get());
    };
    return paint(cr, look, w, h, margin, alpha, rasterise);
}

bool RasterCache::paint(cairo_t* cr, const std::string& look, double w, double h, double margin,
                        double alpha, const Rasterise& rasterise) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0) || w <= 0 || h <= 0 ||
        m.xx * w > maxSide || m.yy * h > maxSide) {
        return false;
    }
    const int width = devicePixels(m.xx * w);
    const int height = devicePixels(m.yy * h);
    Key key{look, width, height};
    auto found = rasters_.find(key);
    if (found == rasters_.end()) {
        // The margin (a stroke's reach) is sized in doubles first: past maxSide on the
        // device the art is drawn directly, before any size becomes an int.
        const double reach = margin > 0 ? margin : 0.0;  // also when margin is NaN
        const double padX = std::ceil(reach * m.xx);
        const double padY = std::ceil(reach * m.yy);
        if (!(padX <= maxSide) || !(padY <= maxSide)) {
            return false;
        }
        Raster raster;
        raster.padX = static_cast<int>(padX);
        raster.padY = static_cast<int>(padY);
        const int fullW = width + 2 * raster.padX;
        const int fullH = height + 2 * raster.padY;
        const std::size_t bytes = static_cast<std::size_t>(fullW) * static_cast<std::size_t>(fullH) * 4;
        if (bytes_ + bytes > maxBytes) {
            rasters_.clear();
            bytes_ = 0;
        }
        raster.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fullW, fullH));
        if (cairo_surface_status(raster.surface.get()) != CAIRO_STATUS_SUCCESS) {
            return false;
        }
        cairo_matrix_t placement;
        cairo_matrix_init(&placement, width / w, 0, 0, height / h, raster.padX, raster.padY);
        rasterise(raster.surface.get(), placement);
        cairo_surface_flush(raster.surface.get());
        bytes_ += bytes;
        found = rasters_.emplace(std::move(key), std::move(raster)).first;
    }
    const Raster& raster = found->second;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster.surface.get(), std::round(m.x0) - raster.padX,
                             std::round(m.y0) - raster.padY);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

}  // namespace sullam::render
