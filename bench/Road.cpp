#include "bench/Road.h"

#include <variant>


namespace sullam::bench {
namespace {

void settle(display::Stage& stage) {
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

}  // namespace

std::optional<display::Point> controlPoint(display::Stage& stage, std::string_view control) {
    display::Clip* clip = stage.root().find(control);
    if (clip == nullptr) return std::nullopt;
    return stage.pointInside(*clip);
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
