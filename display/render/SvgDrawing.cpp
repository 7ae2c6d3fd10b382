#include "display/render/SvgDrawing.h"

#include "display/render/SvgRaster.h"

#include <iostream>
#include <sstream>

namespace sullam::render {

RsvgHandle* SvgDrawing::handle(const pack::SvgArt& svg) {
    const std::string key = svg.path.string();
    auto found = handles_.find(key);
    if (found == handles_.end()) {
        GError* raw = nullptr;
        RsvgHandlePtr loaded(rsvg_handle_new_from_file(key.c_str(), &raw));
        const GErrorPtr error(raw);
        if (!loaded) {
            std::cerr << svg.file << ": the picture cannot be read as SVG"
                      << (error ? std::string(": ") + error->message : std::string()) << '\n';
        }
        found = handles_.emplace(key, std::move(loaded)).first;
    }
    return found->second.get();
}

void SvgDrawing::draw(cairo_t* cr, const pack::SvgArt& svg, double alpha) {
    if (svg.w <= 0 || svg.h <= 0) {
        return;
    }
    RsvgHandle* picture = handle(svg);
    if (picture == nullptr) {
        return;
    }
    const RasterCache::Rasterise rasterise = [&](cairo_surface_t* surface, const cairo_matrix_t& placement) {
        rasteriseSvg(picture, svg.path, svg.w, svg.h, surface, placement);
    };
    std::ostringstream look;
    look << "svg " << svg.w << ' ' << svg.h << ' ' << svg.path.string();
    if (rasters_.paint(cr, look.str(), svg.w, svg.h, 0, alpha, rasterise)) {
        return;
    }
    if (alpha < 1) {
        cairo_push_group(cr);
    }
    renderSvg(cr, picture, svg.w, svg.h);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

}  // namespace sullam::render
