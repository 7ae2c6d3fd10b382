#pragma once
// One child of a symbol: its name, its span of the parent's frames, its art (an
// instance of a symbol or a leaf) and its transform at each keyframe.

#include "pack/ContentSet.h"
#include "pack/Problems.h"
#include "pack/Timeline.h"

#include <toml++/toml.h>

#include <string>
#include <vector>

namespace sullam::pack::loading {

// The placements a child stands for: one, or one per frame of its `repeat`. None
// when anything in the child is written wrong; that has then been reported.
std::vector<Placement> readChild(const toml::table& table, const std::string& file,
                                 const Timeline& parent, Problems& problems);

}  // namespace sullam::pack::loading
