/*
 * Finds a placement's transform at a frame by blending linearly between neighbouring keys, holding
 * the first and last keys outside their range.
 */
#include "display/Keyframes.h"

namespace sullam::display {
namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Rotation is blended as a plain number, so going from 350 to 10 turns back through 180.
pack::Transform mix(const pack::Transform& a, const pack::Transform& b, double t) {
    return pack::Transform{mix(a.x, b.x, t),           mix(a.y, b.y, t),
                           mix(a.scaleX, b.scaleX, t), mix(a.scaleY, b.scaleY, t),
                           mix(a.rotation, b.rotation, t), mix(a.alpha, b.alpha, t)};
}

}  // namespace

pack::Transform transformAt(const std::vector<pack::Keyframe>& keys, int frame) {
    if (keys.empty()) {
        return {};
    }
    if (frame <= keys.front().frame) {
        return keys.front().at;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const pack::Keyframe& from = keys[i];
        const pack::Keyframe& to = keys[i + 1];
        // Earlier checks ensure from.frame <= frame, so the divisor is positive here. Keys at 1
        // and 5 give frame 2 a t of 0.25.
        if (frame < to.frame) {
            const double t = static_cast<double>(frame - from.frame) /
                             static_cast<double>(to.frame - from.frame);
            return mix(from.at, to.at, t);
        }
    }
    return keys.back().at;
}

}  // namespace sullam::display
