/*
 * Checks a frame number written in a symbol against its frame count, and words the phrase that
 * tells which numbers would do.
 */
#include "pack/Timeline.h"

namespace sullam::pack::loading {

std::string Timeline::framePhrase() const {
    if (!known) {
        return "a frame number from 1";
    }
    if (frames == 1) {
        return "frame 1, the only frame of " + who;
    }
    return "a frame of " + who + ", from 1 to " + std::to_string(frames);
}

std::optional<int> Timeline::frameOf(const toml::node& node, const TableReader& reader,
                                     std::string_view name) const {
    const auto value = integerOf(node);
    if (!value) {
        reader.wrongKind(name, node, framePhrase());
        return std::nullopt;
    }
    // Compared as 64 bits, before the cast, so a huge number is refused rather than wrapped into
    // range.
    if (*value < 1 || *value > last()) {
        reader.wrong(name, node, framePhrase(), std::to_string(*value));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace sullam::pack::loading
