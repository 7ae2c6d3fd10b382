/*
 * Builds, chains and inverts the matrices that carry points between a clip's own space and its
 * ancestors'.
 */
#include "display/Affine.h"

#include <cmath>
#include <numbers>

namespace sullam::display {

// With rotation 90 and scaleX 2, the point (1, 0) lands at (0, 2) before x and y are added.
Affine Affine::of(const pack::Transform& t) {
    const double radians = t.rotation * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return Affine{c * t.scaleX, s * t.scaleX, -s * t.scaleY, c * t.scaleY, t.x, t.y};
}

Affine Affine::then(const Affine& o) const {
    return Affine{
        o.xx * xx + o.xy * yx,
        o.yx * xx + o.yy * yx,
        o.xx * xy + o.xy * yy,
        o.yx * xy + o.yy * yy,
        o.xx * x0 + o.xy * y0 + o.x0,
        o.yx * x0 + o.yy * y0 + o.y0,
    };
}

Point Affine::apply(Point p) const {
    return Point{xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0};
}

std::optional<Affine> Affine::inverted() const {
    const double det = xx * yy - xy * yx;
    if (std::abs(det) < 1e-12) {
        return std::nullopt;  // scaled to nothing: no point maps back
    }
    Affine inv{yy / det, -yx / det, -xy / det, xx / det, 0, 0};
    // The offset must pass through the inverted linear part: scale 2 with offset 10 inverts to
    // scale 0.5 with offset -5.
    inv.x0 = -(inv.xx * x0 + inv.xy * y0);
    inv.y0 = -(inv.yx * x0 + inv.yy * y0);
    return inv;
}

}  // namespace sullam::display
