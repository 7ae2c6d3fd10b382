#pragma once
// Building content sets in code for tests: a symbol, and a child placed on it over a
// span of frames with one keyframe at (x, y).

#include "pack/ContentSet.h"

#include <string>
#include <utility>

namespace sullam::testing {

inline pack::Symbol& addSymbol(pack::ContentSet& set, const std::string& name, int frames,
                               bool button) {
    pack::Symbol& s = set.symbols[name];
    s.name = name;
    s.frames = frames;
    s.button = button;
    return s;
}

// The returned reference lasts until the next child is added to `owner`.
inline pack::Placement& addChild(pack::Symbol& owner, const std::string& name, pack::Art art,
                                 double x, double y, int first, int last) {
    pack::Placement p;
    p.name = name;
    p.first = first;
    p.last = last;
    p.art = std::move(art);
    pack::Keyframe key;
    key.frame = first;
    key.at.x = x;
    key.at.y = y;
    p.keys.push_back(key);
    owner.children.push_back(std::move(p));
    return owner.children.back();
}

}  // namespace sullam::testing
