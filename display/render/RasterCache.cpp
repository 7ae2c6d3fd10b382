#include "display/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <sys/mman.h>

namespace sullam::render {
namespace {

// Beyond this size on the device a raster costs more memory than it saves time.
constexpr double maxSide = 4096;

// Rasters from this size up get pages of their own, mapped for them and given back
// to the system when they go. Taken from the heap, the rasters of a window resized
// many times were freed between small allocations of the fonts that stay, and left
// holes the heap could not give back (after 600 resizes it held 60 MB for 28 MB in
// use). Smaller rasters would waste much of a page.
constexpr std::size_t mappedFrom = std::size_t{64} << 10;

int devicePixels(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

struct Mapping {
    void* address = MAP_FAILED;
    std::size_t bytes = 0;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    explicit Mapping(std::size_t size)
        : address(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)),
          bytes(size) {}
    ~Mapping() {
        if (address != MAP_FAILED) {
            ::munmap(address, bytes);
        }
    }
};

const cairo_user_data_key_t mappingKey{};

void releaseMapping(void* mapping) { std::unique_ptr<Mapping>(static_cast<Mapping*>(mapping)); }

// A clear ARGB32 surface (fresh pages are zero). A big one owns its mapping as user
// data, so the pages live exactly as long as the surface, whoever holds it last.
CairoSurfacePtr makeRasterSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (stride <= 0 || bytes < mappedFrom) {
        return CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    auto mapping = std::make_unique<Mapping>(bytes);
    if (mapping->address == MAP_FAILED) {
        return nullptr;
    }
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(mapping->address), CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface.get(), &mappingKey, mapping.get(), releaseMapping) !=
            CAIRO_STATUS_SUCCESS) {
        return nullptr;  // the surface goes first, then the mapping it drew on
    }
    mapping.release();  // the surface's now
    return surface;
}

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
    followTarget(cr);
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
        if (bytes > maxBytes_) {
            return false;
        }
        makeRoomFor(bytes);
        raster.surface = makeRasterSurface(fullW, fullH);
        if (!raster.surface || cairo_surface_status(raster.surface.get()) != CAIRO_STATUS_SUCCESS) {
            return false;
        }
        cairo_matrix_t placement;
        cairo_matrix_init(&placement, width / w, 0, 0, height / h, raster.padX, raster.padY);
        rasterise(raster.surface.get(), placement);
        cairo_surface_flush(raster.surface.get());
        raster.bytes = bytes;
        bytes_ += bytes;
        found = rasters_.emplace(std::move(key), std::move(raster)).first;
    }
    Raster& raster = found->second;
    raster.lastUse = ++uses_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster.surface.get(), std::round(m.x0) - raster.padX,
                             std::round(m.y0) - raster.padY);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void RasterCache::followTarget(cairo_t* cr) {
    // A group pushed on the context draws elsewhere, but cairo_get_target still names
    // the surface the context was made for: the window's pixels or a headless render.
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        return;  // no size to follow; the bound in bytes still holds
    }
    const TargetSize size{cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    if (size == target_) {
        return;
    }
    rasters_.clear();
    bytes_ = 0;
    target_ = size;
}

void RasterCache::makeRoomFor(std::size_t bytes) {
    while (!rasters_.empty() && bytes_ + bytes > maxBytes_) {
        const auto oldest = std::min_element(rasters_.begin(), rasters_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        bytes_ -= oldest->second.bytes;
        rasters_.erase(oldest);
    }
}

}  // namespace sullam::render
