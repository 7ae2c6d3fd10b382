/*
 * Drives a headless stage by control names and reads back what is visible. followRoad lets the
 * stage settle, looks up a point for each name, clicks it and settles again, so each lookup sees
 * the tree the previous click left behind. Both tree walks skip hidden clips with everything
 * inside them.
 */
#include "bench/Road.h"

#include <variant>


namespace sullam::bench {
namespace {

void settle(display::Stage& stage) {
    // The limit is 120 seconds' worth of ticks, 3000 at 25 fps, so an animation that never rests
    // cannot hang the walk; reaching it is not reported.
    for (int i = 0, limit = stage.fps() * 120; i < limit && stage.animating(); ++i) stage.tick();
}

int countTexts(const display::Clip& clip) {
    if (!clip.isVisible()) return 0;
    int n = clip.art() != nullptr && std::holds_alternative<pack::TextArt>(*clip.art()) ? 1 : 0;
    for (const auto& label : clip.labels())
        if (label.existsOn(clip.currentFrame())) ++n;
    for (const auto& child : clip.children()) n += countTexts(*child);
    return n;
}

// The first control of that name in tree order that a click reaches, as the headless
// driver finds one: the quiz's controls lie deeper than the root's own.
std::optional<display::Point> reachable(display::Stage& stage, const display::Clip& clip,
                                        std::string_view name) {
    if (!clip.isVisible()) return std::nullopt;
    // A match with no clickable point does not end the search, which goes on into its children and
    // later siblings.
    if (clip.takesClicks() && clip.instanceName() == name)
        if (auto at = stage.pointInside(clip)) return at;
    for (const auto& child : clip.children())
        if (auto at = reachable(stage, *child, name)) return at;
    return std::nullopt;
}

}  // namespace

std::optional<display::Point> controlPoint(display::Stage& stage, std::string_view control) {
    return reachable(stage, stage.root(), control);
}

std::string followRoad(app::Game& game, const std::vector<std::string_view>& controls) {
    auto& stage = game.stage();
    settle(stage);
    for (auto name : controls) {
        const auto at = controlPoint(stage, name);
        if (!at) return "no control " + std::string(name) + " to click";
        if (stage.click(*at) == nullptr) return "the click on " + std::string(name) + " went through";
        settle(stage);
    }
    return {};
}

int shownTexts(const display::Stage& stage) { return countTexts(stage.root()); }

}  // namespace sullam::bench
