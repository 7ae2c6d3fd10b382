#pragma once
// Loads the content pack in two phases: first every file is parsed, then every
// reference is resolved (symbols, SVG files, sounds, fonts, topic texts, and the
// needs that the program's logic declared). All problems of both phases are
// collected and returned together; the loader never throws on bad content.

#include "pack/ContentNeeds.h"
#include "pack/ContentSet.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sullam::pack {

struct LoadError {
    SourcePos pos;
    std::string message;  // what was found and what was expected
};

struct LoadResult {
    std::optional<ContentSet> content;  // set only when `errors` is empty
    std::vector<LoadError> errors;
};

// Finds an installed font family: given a family name, the family that will really
// be used, or nothing when no such font is installed. The real one asks fontconfig.
// The loader calls it on a thread of its own, one family at a time, while it reads the
// other files; it is done with it when loadPack returns.
using FontResolver = std::function<std::optional<std::string>(const std::string& family)>;

// Parses one SVG file as the drawing code will: nothing when it can be drawn, or why
// not, in a few words. The one that draws is `sullam::pack::parseSvgFile`, in the
// library sullam_svgcheck (pack/SvgCheck.h), which keeps the core free of drawing
// libraries.
using SvgChecker = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

// Reads `dir`/pack.toml, every `dir`/symbols/*.toml and `dir`/topics/*.toml. Every
// SVG file the content names goes through `svgs` when it is given; without it only
// what can be seen without parsing (entity declarations) is checked.
LoadResult loadPack(const std::filesystem::path& dir, const ContentNeeds& needs,
                    const FontResolver& fonts, const SvgChecker& svgs = {});

// One line per error: "symbols/shell.toml:41:3: <message>".
std::string formatErrors(const std::vector<LoadError>& errors);

}  // namespace sullam::pack
