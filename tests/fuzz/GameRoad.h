#pragma once
// One pack loaded as the game loads it, and, when it loads, the short road a player
// takes: screen 1, the intro, both lists, a topic page, a few answers and aids, each
// stretch drawn headless to a PNG. Content that loads but breaks the display or the
// drawing is met here rather than by a player.

#include <filesystem>
#include <string>

namespace sullam::fuzz {

struct RoadResult {
    bool loaded = false;
    std::string report;  // the load's report when it did not load
    std::string trouble; // when it loaded: what went wrong on the road (a render not written)
};

// With the real font resolver and the real SVG check; renders go to `scratch`.
RoadResult loadAndWalk(const std::filesystem::path& pack, const std::filesystem::path& scratch);

}  // namespace sullam::fuzz
