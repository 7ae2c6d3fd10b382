#pragma once
// Seeded mutations of a copy of a content pack, each of the kind a careless edit, a
// bad copy or a hostile file makes: lines lost, doubled or swapped, files cut short
// or with flipped bytes, numbers out of range, files removed or swapped, broken, huge
// or deeply nested pictures, garbage sounds, links out of the pack and broken label
// markup. One seed always makes the same mutation of the same pack.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::fuzz {

// The kinds, in the order the counts are printed.
inline constexpr std::string_view kMutationKinds[] = {
    "delete line",  "duplicate line", "swap lines", "truncate",   "flip bytes",
    "number",       "remove file",    "swap files", "broken svg", "huge svg",
    "deep svg",     "garbage sound",  "link out",   "broken label",
};

struct Mutation {
    std::string kind;                  // one of kMutationKinds
    std::string what;                  // what was done, for a failure's message
    std::vector<std::string> touched;  // the pack's files it changed, removed or replaced
    bool removed = false;              // the one touched file is gone (or is a link now)
};

// Applies the mutation of `seed` to the pack copied at `pack`. `outside` is a folder
// beside the pack (not inside it) that a link out may point into.
Mutation mutatePack(std::uint64_t seed, const std::filesystem::path& pack,
                    const std::filesystem::path& outside);

// The content files of a pack, relative to it, in name order: what the game reads or
// could read (*.toml, *.svg, *.wav, *.xml), not the notes beside them.
std::vector<std::string> contentFiles(const std::filesystem::path& pack);

}  // namespace sullam::fuzz
