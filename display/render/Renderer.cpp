#include "display/render/Renderer.h"

#include "display/render/Deleters.h"
#include "display/render/Fit.h"
#include "display/render/ShapeDrawing.h"
#include "display/render/SvgDrawing.h"
#include "display/render/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace sullam::render {

struct Renderer::Caches {
    explicit Caches(const pack::ContentSet& c) : content(c), texts(c), svgs(rasters) {}
    const pack::ContentSet& content;
    RasterCache rasters;
    TextDrawing texts;
    SvgDrawing svgs;
};

namespace {

// Walks the tree back to front; every clip draws in its own coordinates under the
// same matrix that hit-testing uses.
class TreePainter {
public:
    TreePainter(cairo_t* cr, RasterCache& rasters, TextDrawing& texts, SvgDrawing& svgs)
        : cr_(cr), rasters_(rasters), texts_(texts), svgs_(svgs) {}

    void paint(const display::Clip& clip, double inheritedAlpha) {
        if (!clip.isVisible()) {
            return;
        }
        const pack::Transform local = clip.localTransform();
        const double alpha = inheritedAlpha * std::clamp(local.alpha, 0.0, 1.0);
        if (!(alpha > 0)) {
            return;
        }
        const display::Affine m = display::Affine::of(local);
        // A clip scaled to nothing is not drawn; its matrix would also put cairo in an
        // error state that silently drops the rest of the frame.
        const double det = m.xx * m.yy - m.xy * m.yx;
        if (!std::isfinite(det) || std::abs(det) < 1e-12) {
            return;
        }
        cairo_save(cr_);
        const cairo_matrix_t matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
        cairo_transform(cr_, &matrix);
        paintContent(clip, alpha);
        cairo_restore(cr_);
    }

private:
    void paintContent(const display::Clip& clip, double alpha) {
        const int frame = clip.currentFrame();
        int parts = clip.art() != nullptr ? 1 : 0;
        for (const auto& child : clip.children()) {
            parts += child->isVisible() ? 1 : 0;
        }
        for (const display::TextLabel& label : clip.labels()) {
            parts += label.existsOn(frame) ? 1 : 0;
        }
        // Parts that overlap are faded together, as one picture; a single part can
        // take the opacity itself, which spares an offscreen surface.
        const bool grouped = alpha < 1 && parts > 1;
        const double partAlpha = grouped ? 1.0 : alpha;
        if (grouped) {
            cairo_push_group(cr_);
        }
        if (const pack::Art* art = clip.art()) {
            paintArt(*art, partAlpha);
        }
        for (const auto& child : clip.children()) {
            paint(*child, partAlpha);
        }
        for (const display::TextLabel& label : clip.labels()) {
            if (label.existsOn(frame)) {
                texts_.drawLabel(cr_, label, partAlpha);
            }
        }
        if (grouped) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, alpha);
        }
    }

    void paintArt(const pack::Art& art, double alpha) {
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, pack::ShapeArt>) {
                    drawShape(cr_, rasters_, a, alpha);
                } else if constexpr (std::is_same_v<A, pack::SvgArt>) {
                    svgs_.draw(cr_, a, alpha);
                } else if constexpr (std::is_same_v<A, pack::TextArt>) {
                    texts_.drawArt(cr_, a, alpha);
                }
                // An InstanceRef is a clip with children of its own, never a leaf.
            },
            art);
    }

    cairo_t* cr_;
    RasterCache& rasters_;
    TextDrawing& texts_;
    SvgDrawing& svgs_;
};

}  // namespace

Renderer::Renderer(const pack::ContentSet& content) : caches_(std::make_unique<Caches>(content)) {}

Renderer::~Renderer() = default;

void Renderer::draw(cairo_t* cr, const display::Stage& stage) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, stage.width(), stage.height());
    setSourceColor(cr, stage.content().stage.background, 1);
    cairo_fill(cr);
    TreePainter(cr, caches_->rasters, caches_->texts, caches_->svgs).paint(stage.root(), 1);
    cairo_restore(cr);
}

void Renderer::drawFitted(cairo_t* cr, const display::Stage& stage, int width, int height) {
    const Fit fit = Fit::of(stage.width(), stage.height(), width, height);
    cairo_save(cr);
    setSourceColor(cr, stage.content().stage.background, 1);
    cairo_paint(cr);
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
