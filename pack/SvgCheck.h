#pragma once
// The SVG check that the pack loader takes (SvgChecker): each picture parsed with
// librsvg, as the drawing code will read it, at load time rather than when it is
// first drawn. In its own small library, sullam_svgcheck, so that the core stays free
// of drawing libraries.

#include <filesystem>
#include <optional>
#include <string>

namespace sullam::pack {

// Nothing when `file` is an SVG picture that librsvg parses, or why it is not. A
// picture that declares entities or a DOCTYPE with an internal subset is refused
// before it is parsed, and the parse reads no other file.
std::optional<std::string> parseSvgFile(const std::filesystem::path& file);

}  // namespace sullam::pack
