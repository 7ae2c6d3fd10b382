#pragma once
// Small content sets built in code, for tests of the display tree.

#include "pack/ContentSet.h"
#include "tests/support/ContentBuilding.h"

#include <string>

namespace sullam::testing {

class TestPack {
public:
    TestPack() {
        set.stage.width = 400;
        set.stage.height = 300;
        set.stage.root = "root";
    }

    pack::Symbol& symbol(const std::string& name, int frames, bool button = false) {
        return addSymbol(set, name, frames, button);
    }

    // A rectangle of art on frames [first, last] of `owner`, at (x, y).
    static pack::Placement& rect(pack::Symbol& owner, const std::string& name, int first, int last,
                                 double x, double y, double w, double h) {
        pack::ShapeArt shape;
        shape.w = w;
        shape.h = h;
        return place(owner, name, first, last, x, y, shape);
    }

    static pack::Placement& instance(pack::Symbol& owner, const std::string& name,
                                     const std::string& symbol, int first, int last, double x = 0,
                                     double y = 0) {
        return place(owner, name, first, last, x, y, pack::InstanceRef{symbol});
    }

    static pack::Placement& place(pack::Symbol& owner, const std::string& name, int first, int last,
                                  double x, double y, pack::Art art) {
        return addChild(owner, name, std::move(art), x, y, first, last);
    }

    // A button symbol of one frame whose art is a w x h rectangle at its origin.
    pack::Symbol& button(const std::string& name, double w, double h) {
        pack::Symbol& b = symbol(name, 1, true);
        rect(b, "", 1, 1, 0, 0, w, h);
        return b;
    }

    pack::ContentSet set;
};

}  // namespace sullam::testing
