#include "display/render/TreePainter.h"

#include "display/Affine.h"
#include "display/render/ShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace sullam::render {

// A box in device pixels that grows to hold the rectangles added to it.
struct TreePainter::DeviceBox {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    bool empty() const { return !(left < right && top < bottom); }

    // The rectangle (x, y, w, h) of user space under cr's current matrix.
    void add(cairo_t* cr, double x, double y, double w, double h) {
        if (!(w > 0 && h > 0)) {
            return;
        }
        for (const auto& [cx, cy] : {std::pair{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}) {
            double dx = cx, dy = cy;
            cairo_user_to_device(cr, &dx, &dy);
            left = std::min(left, dx);
            top = std::min(top, dy);
            right = std::max(right, dx);
            bottom = std::max(bottom, dy);
        }
    }
};

bool TreePainter::enter(const display::Clip& clip, double inheritedAlpha, double& alpha) {
    if (!clip.isVisible()) {
        return false;
    }
    const pack::Transform local = clip.localTransform();
    alpha = inheritedAlpha * std::clamp(local.alpha, 0.0, 1.0);
    if (!(alpha > 0)) {
        return false;
    }
    const display::Affine m = display::Affine::of(local);
    // A clip scaled to nothing is not drawn; its matrix would also put cairo in an
    // error state that silently drops the rest of the frame.
    const double det = m.xx * m.yy - m.xy * m.yx;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) {
        return false;
    }
    cairo_save(cr_);
    const cairo_matrix_t matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    cairo_transform(cr_, &matrix);
    return true;
}

void TreePainter::paint(const display::Clip& clip, double inheritedAlpha) {
    double alpha = 1;
    if (!enter(clip, inheritedAlpha, alpha)) {
        return;
    }
    paintContent(clip, alpha);
    cairo_restore(cr_);
}

void TreePainter::paintContent(const display::Clip& clip, double alpha) {
    const int frame = clip.currentFrame();
    int parts = clip.art() != nullptr ? 1 : 0;
    for (const auto& child : clip.children()) {
        parts += child->isVisible() ? 1 : 0;
    }
    for (const display::TextLabel& label : clip.labels()) {
        parts += label.existsOn(frame) ? 1 : 0;
    }
    // Parts that overlap are faded together, as one picture; a single part can take
    // the opacity itself, which spares the offscreen surface.
    const bool grouped = alpha < 1 && parts > 1;
    const double partAlpha = grouped ? 1.0 : alpha;
    if (grouped) {
        DeviceBox box;
        addContentBounds(clip, box);
        if (box.empty()) {
            return;
        }
        // The offscreen surface takes the size of the clip region: only what the clip
        // draws, a pixel wider for the antialiased edges, instead of the whole target.
        cairo_matrix_t matrix;
        cairo_get_matrix(cr_, &matrix);
        cairo_identity_matrix(cr_);
        const double left = std::floor(box.left) - 1, top = std::floor(box.top) - 1;
        cairo_rectangle(cr_, left, top, std::ceil(box.right) + 1 - left, std::ceil(box.bottom) + 1 - top);
        cairo_clip(cr_);
        cairo_set_matrix(cr_, &matrix);
        cairo_push_group(cr_);
    }
    if (const pack::Art* art = clip.art()) {
        paintArt(clip, *art, partAlpha);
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

void TreePainter::paintArt(const display::Clip& leaf, const pack::Art& art, double alpha) {
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, pack::ShapeArt>) {
                drawShape(cr_, rasters_, a, alpha);
            } else if constexpr (std::is_same_v<A, pack::SvgArt>) {
                svgs_.draw(cr_, a, alpha);
            } else if constexpr (std::is_same_v<A, pack::TextArt>) {
                texts_.drawArt(cr_, a, leaf.text(), alpha);
            }
            // An InstanceRef is a clip with children of its own, never a leaf.
        },
        art);
}

void TreePainter::addBounds(const display::Clip& clip, DeviceBox& box) {
    double alpha = 1;
    if (!enter(clip, 1, alpha)) {
        return;
    }
    addContentBounds(clip, box);
    cairo_restore(cr_);
}

void TreePainter::addContentBounds(const display::Clip& clip, DeviceBox& box) {
    if (const pack::Art* art = clip.art()) {
        addArtBounds(clip, *art, box);
    }
    for (const auto& child : clip.children()) {
        addBounds(*child, box);
    }
    for (const display::TextLabel& label : clip.labels()) {
        if (label.existsOn(clip.currentFrame())) {
            const Extents ink = texts_.labelInk(cr_, label);
            box.add(cr_, ink.x, ink.y, ink.w, ink.h);
        }
    }
}

void TreePainter::addArtBounds(const display::Clip& leaf, const pack::Art& art, DeviceBox& box) {
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, pack::ShapeArt>) {
                const double m = a.stroke ? std::max(a.strokeWidth, 0.0) / 2 : 0;
                box.add(cr_, -m, -m, a.w + 2 * m, a.h + 2 * m);
            } else if constexpr (std::is_same_v<A, pack::SvgArt>) {
                box.add(cr_, 0, 0, a.w, a.h);
            } else if constexpr (std::is_same_v<A, pack::TextArt>) {
                const Extents ink = texts_.artInk(cr_, a, leaf.text());
                box.add(cr_, ink.x, ink.y, ink.w, ink.h);
            }
        },
        art);
}

}  // namespace sullam::render
