// Where a click lands: the topmost visible control whose drawn art lies under it.

#include "display/Stage.h"

#include <variant>

namespace sullam::display {
namespace {

// The extent of a leaf in its own coordinates, with one corner at the origin; an ellipse is the
// one inscribed in it.
struct Box {
    double w = 0, h = 0;
    bool ellipse = false;
};

std::optional<Box> boxOf(const pack::Art& art) {
    if (const auto* shape = std::get_if<pack::ShapeArt>(&art)) {
        return Box{shape->w, shape->h, shape->kind == pack::ShapeArt::Kind::Ellipse};
    }
    if (const auto* svg = std::get_if<pack::SvgArt>(&art)) {
        return Box{svg->w, svg->h, false};
    }
    if (const auto* text = std::get_if<pack::TextArt>(&art)) {
        return Box{text->w, text->h, false};
    }
    return std::nullopt;  // an instance whose symbol is missing draws nothing
}

// Edges count as inside. For an ellipse of 10 by 4 the centre is (5, 2), so the corner (0, 0)
// gives 1 + 1 = 2 and is outside. Zero radii are refused before they would divide.
bool contains(const Box& box, Point p) {
    if (box.ellipse) {
        const double rx = box.w / 2, ry = box.h / 2;
        if (rx <= 0 || ry <= 0) {
            return false;
        }
        const double dx = (p.x - rx) / rx, dy = (p.y - ry) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    return p.x >= 0 && p.y >= 0 && p.x <= box.w && p.y <= box.h;
}

bool leafUnder(const Clip& leaf, const Affine& world, Point at) {
    const pack::Art* art = leaf.art();
    if (art == nullptr) {
        return false;
    }
    // The point is taken back into the leaf's space, so a rotated box needs no special test. A
    // leaf scaled to nothing has no inverse and is never hit.
    const std::optional<Box> box = boxOf(*art);
    const std::optional<Affine> inverse = world.inverted();
    return box && inverse && contains(*box, inverse->apply(at));
}

// Here `world` already includes the clip's own transform, whereas artUnder and hitControl take the
// parent's and add the clip's themselves.
void collectLeaves(const Clip& clip, const Affine& world,
                   std::vector<std::pair<Box, Affine>>& out) {
    if (!clip.isVisible()) {
        return;
    }
    if (const pack::Art* art = clip.art()) {
        if (auto box = boxOf(*art)) {
            out.emplace_back(*box, world);
        }
    }
    for (const auto& child : clip.children()) {
        collectLeaves(*child, Affine::of(child->localTransform()).then(world), out);
    }
}

}  // namespace

bool Stage::artUnder(const Clip& clip, const Affine& parentWorld, Point at) const {
    if (!clip.isVisible()) {
        return false;
    }
    const Affine world = Affine::of(clip.localTransform()).then(parentWorld);
    if (leafUnder(clip, world, at)) {
        return true;
    }
    for (const auto& child : clip.children()) {
        if (artUnder(*child, world, at)) {
            return true;
        }
    }
    return false;
}

Clip* Stage::hitControl(Clip& clip, const Affine& parentWorld, Point at) {
    if (!clip.isVisible()) {
        return nullptr;  // a hidden object takes no click, nor does anything inside it
    }
    const Affine world = Affine::of(clip.localTransform()).then(parentWorld);
    // Front to back: later children are drawn above earlier ones, children above
    // their parent.
    for (auto it = clip.children().rbegin(); it != clip.children().rend(); ++it) {
        if (Clip* hit = hitControl(**it, world, at)) {
            return hit;
        }
    }
    // Reached only when no control inside claimed the point, so a nested button wins over the one
    // around it. It passes parentWorld because artUnder applies this clip's transform again from
    // there.
    if (clip.takesClicks() && artUnder(clip, parentWorld, at)) {
        return &clip;
    }
    return nullptr;
}

Clip* Stage::controlAt(Point at) { return hitControl(*root_, Affine{}, at); }

std::optional<Point> Stage::pointInside(const Clip& control) {
    if (!isShown(control) || !control.takesClicks()) {
        return std::nullopt;
    }
    std::vector<std::pair<Box, Affine>> leaves;
    collectLeaves(control, worldTransform(control), leaves);
    // The centre first, then a grid: a button partly covered by another still has
    // a place where it is on top.
    constexpr int grid = 9;
    for (const auto& [box, world] : leaves) {
        std::vector<Point> candidates{{box.w / 2, box.h / 2}};
        for (int i = 0; i < grid; ++i) {
            for (int j = 0; j < grid; ++j) {
                // Candidates are cell centres: a box 90 wide is tried at 5, 15 and so on up to 85,
                // never on its edge.
                candidates.push_back({box.w * (i + 0.5) / grid, box.h * (j + 0.5) / grid});
            }
        }
        for (const Point local : candidates) {
            // The grid fills the whole box, so for an ellipse its corner cells fall outside and
            // are skipped.
            if (!contains(box, local)) {
                continue;
            }
            const Point p = world.apply(local);
            if (p.x < 0 || p.y < 0 || p.x >= width() || p.y >= height()) {
                continue;
            }
            // Lying on the control's art is not enough: the full hit test must answer this very
            // clip, which rules out points covered by another control or claimed by a nested one.
            if (controlAt(p) == &control) {
                return p;
            }
        }
    }
    return std::nullopt;
}

}  // namespace sullam::display
