#pragma once
// The leaves of art a child can hold: rect, ellipse, svg and text, each an inline
// table with its box (w, h) and its look.

#include "pack/ContentSet.h"
#include "pack/TomlReading.h"

#include <optional>
#include <string_view>

namespace sullam::pack::loading {

// What `repeat` replaces in a text's `text`, `topic` and `field` by each copy's number.
inline constexpr std::string_view kRepeatMark = "{i}";
bool isTemplate(std::string_view text);

// "title, advice, qN.question, ...": the fields a text may name, for messages.
std::string_view topicFieldsExpected();

// The art under `key` of the child that `child` reads ("rect", "ellipse", "svg" or
// "text"); nothing when it is written wrong, which has then been reported. In the art
// of a repeated child (`templated`) a field holding {i} is left to be checked per copy.
std::optional<Art> readArt(std::string_view key, const toml::node& value, const TableReader& child,
                           bool templated);

}  // namespace sullam::pack::loading
