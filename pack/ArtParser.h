#pragma once
// The leaves of art a child can hold: rect, ellipse, svg and text, each an inline
// table with its box (w, h) and its look.

#include "pack/ContentSet.h"
#include "pack/TomlReading.h"

#include <optional>
#include <string_view>

namespace sullam::pack::loading {

// The art under `key` of the child that `child` reads ("rect", "ellipse", "svg" or
// "text"); nothing when it is written wrong, which has then been reported.
std::optional<Art> readArt(std::string_view key, const toml::node& value, const TableReader& child);

}  // namespace sullam::pack::loading
