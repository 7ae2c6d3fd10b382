#pragma once
// The pack's TOML files read and parsed a few at a time, each on a thread of its own,
// while the reading of what they say stays in one place and in one order: parsing is
// most of a pack's load, and the files do not depend on one another until read.

#include "pack/Problems.h"

#include <toml++/toml.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sullam::pack::loading {

// One file's outcome, as parseTomlFile gives it: its table, or nothing and the problems
// that say why.
struct ParsedToml {
    std::optional<toml::table> table;
    std::vector<LoadError> problems;
};

// Each of `files` (named relative to the pack folder `dir`), in the order given.
// Threads that cannot be had leave their files to the calling thread; a failure other
// than the file's own (memory running out) is that file's problem.
std::vector<ParsedToml> parseTomlFiles(const std::filesystem::path& dir, const std::vector<std::string>& files);

}  // namespace sullam::pack::loading
