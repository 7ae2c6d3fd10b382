#pragma once
// What the loader checks in the pictures and sounds before the game uses them, with
// no drawing or sound library: a sound must decode as the game's WAV, and a picture
// must not declare XML entities (whose expansion has no end) or a DOCTYPE with its
// own internal subset.

#include <optional>
#include <string>
#include <string_view>

namespace sullam::pack::loading {

// Why `bytes` is not a RIFF WAV file of 16-bit PCM whose data chunk is whole, or
// nothing when it is one.
std::optional<std::string> wavProblem(std::string_view bytes);

// Why the SVG text `text` is refused before it is parsed, or nothing.
std::optional<std::string> svgDeclarationProblem(std::string_view text);

}  // namespace sullam::pack::loading
