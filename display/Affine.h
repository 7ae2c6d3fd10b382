#pragma once
// A 2D affine matrix, the one place where a placement's transform becomes geometry.
// The drawing code and the hit-testing both use it, so what is drawn is what is
// clicked.

#include "pack/ContentSet.h"

#include <optional>

namespace sullam::display {

struct Point {
    double x = 0, y = 0;
};

struct Affine {
    // x' = xx*x + xy*y + x0 ; y' = yx*x + yy*y + y0  (the same layout as cairo_matrix_t)
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    static Affine of(const pack::Transform& t);  // translate, then rotate, then scale
    Affine then(const Affine& outer) const;      // this first, then `outer`
    Point apply(Point p) const;
    std::optional<Affine> inverted() const;
};

}  // namespace sullam::display
