#include "display/render/SvgDrawing.h"

#include "display/render/SvgRaster.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace sullam::render {

const SvgDrawing::Picture& SvgDrawing::picture(const pack::SvgArt& svg) {
    const std::string key = svg.path.string();
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        Picture loaded;
        std::string problem;
        std::ifstream in(svg.path, std::ios::binary);
        std::ostringstream bytes;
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
        found = pictures_.emplace(key, std::move(loaded)).first;
    }
    return found->second;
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
        rasteriseSvg(handle, found.bytes, svg.w, svg.h, surface, placement);
    };
    std::ostringstream look;
    look << "svg " << svg.w << ' ' << svg.h << ' ' << svg.path.string();
    if (rasters_.paint(cr, look.str(), svg.w, svg.h, 0, alpha, rasterise)) {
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

}  // namespace sullam::render
