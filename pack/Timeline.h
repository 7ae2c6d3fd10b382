#pragma once
// The frames of the symbol being read, for checking the frame numbers written in it.

#include "pack/TomlReading.h"

#include <optional>
#include <string>
#include <string_view>

namespace sullam::pack::loading {

struct Timeline {
    std::string who;  // "symbol `shell`"
    int frames = 1;
    bool known = true;  // false when `frames` itself was written wrong: only >= 1 is checked

    int last() const { return known ? frames : kMaxFrames; }
    // "a frame of symbol `shell`, from 1 to 22"
    std::string framePhrase() const;
    // A frame number of this timeline, or nothing (reported as `name` must be ...).
    std::optional<int> frameOf(const toml::node& node, const TableReader& reader,
                               std::string_view name) const;
};

}  // namespace sullam::pack::loading
