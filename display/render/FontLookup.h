#pragma once
// Asking fontconfig which installed family a name stands for.

#include <string>
#include <vector>

namespace sullam::render {

// Every family name of the font that fontconfig picks for `family` (a font may carry
// several, e.g. "DejaVu Sans" and "DejaVu Sans Condensed"), the primary first. Empty
// only when fontconfig finds no font at all.
std::vector<std::string> matchedFamilies(const std::string& family);

// The primary family of that font: what a label asking for a family that is not
// installed (say "Verdana") is drawn with.
std::string substituteFamily(const std::string& family);

}  // namespace sullam::render
