#include "display/render/Renderer.h"

#include "display/render/Deleters.h"
#include "display/render/Fit.h"
#include "display/render/ShapeDrawing.h"
#include "display/render/SvgDrawing.h"
#include "display/render/TextDrawing.h"
#include "display/render/TreePainter.h"

#include <cmath>

namespace sullam::render {

struct Renderer::Caches {
    explicit Caches(const pack::ContentSet& c) : content(c), texts(c), svgs(rasters) {}
    const pack::ContentSet& content;
    RasterCache rasters;
    TextDrawing texts;
    SvgDrawing svgs;
    double fitScale = 0;  // the scale the texts were last fitted at
};

Renderer::Renderer(const pack::ContentSet& content) : caches_(std::make_unique<Caches>(content)) {}

Renderer::~Renderer() = default;

void Renderer::draw(cairo_t* cr, const display::Stage& stage) {
    if (!drawnOnce_) {
        drawnOnce_ = true;
        rasteriseAhead(cr, stage);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, stage.width(), stage.height());
    setSourceColor(cr, stage.content().stage.background, 1);
    cairo_fill(cr);
    TreePainter(cr, caches_->rasters, caches_->texts, caches_->svgs).paint(stage.root(), 1);
    cairo_restore(cr);
}

void Renderer::rasteriseAhead(cairo_t* cr, const display::Stage& stage) {
    // The same walk as a draw, the same matrices and so the same rasters, but with
    // nothing to draw into: the texts and shapes are laid out and made meanwhile, and
    // drawn for real, from the caches, by the pass that follows.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    caches_->svgs.beginAhead();
    TreePainter(cr, caches_->rasters, caches_->texts, caches_->svgs).paint(stage.root(), 1);
    caches_->svgs.finishAhead();
    cairo_new_path(cr);
    cairo_restore(cr);
}

void Renderer::drawFitted(cairo_t* cr, const display::Stage& stage, int width, int height) {
    const Fit fit = Fit::of(stage.width(), stage.height(), width, height);
    cairo_save(cr);
    setSourceColor(cr, stage.content().stage.background, 1);
    cairo_paint(cr);
    if (fit.scale > 0 && fit.scale != caches_->fitScale) {
        // A new window size: the fonts of the old one are let go, or hundreds of past
        // sizes would keep theirs. Before the first draw there is nothing to let go.
        if (caches_->fitScale != 0) {
            caches_->texts.forgetScales();
        }
        caches_->fitScale = fit.scale;
    }
    if (fit.scale > 0) {
        // What stands off the stage stays off it. The clip is widened to whole device
        // pixels: the bars have the stage's colour, so that cannot be seen, and cairo
        // draws much faster inside a clip on pixel edges.
        const display::Point topLeft = fit.toTarget({0, 0});
        const display::Point bottomRight = fit.toTarget({stage.width(), stage.height()});
        const double left = std::floor(topLeft.x), top = std::floor(topLeft.y);
        cairo_rectangle(cr, left, top, std::ceil(bottomRight.x) - left, std::ceil(bottomRight.y) - top);
        cairo_clip(cr);
        cairo_translate(cr, fit.offsetX, fit.offsetY);
        cairo_scale(cr, fit.scale, fit.scale);
        draw(cr, stage);
    }
    cairo_restore(cr);
}

void Renderer::adoptPicture(const std::string& path, std::string bytes, RsvgHandlePtr handle) {
    caches_->svgs.adopt(path, std::move(bytes), std::move(handle));
}

bool renderToPng(const display::Stage& stage, Renderer& renderer, const std::filesystem::path& file,
                 int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    {
        const CairoPtr cr(cairo_create(surface.get()));
        renderer.drawFitted(cr.get(), stage, width, height);
    }
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace sullam::render
