#include "display/render/SvgDrawing.h"

#include <iostream>
#include <sstream>

namespace sullam::render {
namespace {

// A document that fails half-way leaves what it drew; there is nothing better to show.
void renderDocument(cairo_t* cr, RsvgHandle* handle, double w, double h) {
    const RsvgRectangle viewport{0, 0, w, h};
    GError* raw = nullptr;
    rsvg_handle_render_document(handle, cr, &viewport, &raw);
    const GErrorPtr error(raw);
}

}  // namespace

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
    const auto render = [&](cairo_t* target) { renderDocument(target, picture, svg.w, svg.h); };
    std::ostringstream look;
    look << "svg " << svg.w << ' ' << svg.h << ' ' << svg.path.string();
    if (rasters_.paint(cr, look.str(), svg.w, svg.h, 0, alpha, render)) {
        return;
    }
    if (alpha < 1) {
        cairo_push_group(cr);
    }
    render(cr);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

}  // namespace sullam::render
