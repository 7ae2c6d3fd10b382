#pragma once
// A headless render written to a PNG file, every failure of the writing reported: the
// file that cannot be opened, a write that fails (a full disk), the close that fails.

#include "display/Stage.h"
#include "display/render/Renderer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sullam::tools {

// Draws the stage at its own size, as the window draws it, and writes it to `file`.
// Returns what went wrong, or nothing; a file that it opened and could not finish is
// removed.
std::optional<std::string> writePng(const display::Stage& stage, render::Renderer& renderer,
                                    const std::filesystem::path& file);

}  // namespace sullam::tools
