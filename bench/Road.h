#pragma once
// Brings a headless game to a screen as a player would: clicking named controls one
// after the other and letting each screen come to rest.

#include "app/Game.h"

#include <string>
#include <string_view>
#include <vector>

namespace sullam::bench {

// Clicks each named control of the root's shown frame in turn; returns an empty
// string, or what stopped the way.
std::string followRoad(app::Game& game, const std::vector<std::string_view>& controls);

// The point where a click reaches the named control (the first visible one of that
// instance name anywhere on the stage), or nothing.
std::optional<display::Point> controlPoint(display::Stage& stage, std::string_view control);

// Counts the texts that are shown.
int shownTexts(const display::Stage& stage);

}  // namespace sullam::bench
