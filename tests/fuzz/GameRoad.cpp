/*
 * Loads one pack and, if that gives a game, drives it through a fixed list of text commands, then
 * searches what they printed for trouble. A failed load returns its report with `loaded` left
 * false; past that point the result holds at most the first trouble found. The commands share one
 * game and one renderer, so each step starts from the state the steps before it left.
 */
#include "tests/fuzz/GameRoad.h"

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "pack/SvgCheck.h"
#include "tools/ProbeDriver.h"

#include <sstream>

namespace sullam::fuzz {

RoadResult loadAndWalk(const std::filesystem::path& pack, const std::filesystem::path& scratch) {
    RoadResult result;
    app::Game::Loaded loaded = app::Game::load(pack, render::resolveFontFamily, nullptr, pack::parseSvgFile);
    if (!loaded.game) {
        result.report = std::move(loaded.report);
        return result;
    }
    result.loaded = true;
    app::Game& game = *loaded.game;
    game.start();
    render::Renderer renderer(game.content());
    tools::ProbeDriver driver(game, renderer);
    // A control that a mutation took away is a miss, which the road passes over.
    const std::string png = (scratch / "road.png").string();
    const char* const road[] = {
        "render",        "click ebdaaa",  "tick 30",      "click maseqaaaaa", "click fsd11",   "tick 5",
        "click zamanaloo", "tick 5",     "render",           "click back55",  "click back1",
        "click fsd22",   "tick 5",       "render",           "click karmwmoroaa", "tick 10",
        "render",        "click wasaiaaa", "tick 20",        "click backwasaia", "click mcbtn1",
        "tick 40",       "click altaly", "tick 10",          "click gomhoor", "tick 120",
        "render",        "click backgomhorr", "click etessal", "tick 60",     "render",
        "click backgomhorr", "click hazf", "tick 60",        "render",        "click mcbtn2",
        "tick 80",       "render",       "screen 7",         "tick 3",        "render",
    };
    std::ostringstream out;
    for (const char* step : road) {
        // Only a bare `render` needs a target added; all renders name the same road.png in the
        // scratch folder, while other steps go to the driver unchanged.
        const std::string line = std::string_view(step) == "render" ? "render " + png : std::string(step);
        if (!driver.run(line, out)) {
            result.trouble = "the road's step `" + line + "` is not a command";
            return result;
        }
    }
    // The driver prints misses and failed renders; only the latter are trouble.
    std::istringstream printed(out.str());
    // The output is read back after the whole road, so an error line printed early does not cut
    // the later steps short.
    for (std::string line; std::getline(printed, line);) {
        if (line.starts_with("error:")) {
            result.trouble = line;
            return result;
        }
    }
    return result;
}

}  // namespace sullam::fuzz
