#pragma once
// The transform of a placement at a frame of its parent: linear between keyframes,
// held before the first and after the last.

#include "pack/ContentSet.h"

#include <vector>

namespace sullam::display {

pack::Transform transformAt(const std::vector<pack::Keyframe>& keys, int frame);

}  // namespace sullam::display
