#pragma once
// The driver's command language: one line read into one command, or the reason it is
// not one. Reading changes nothing; the driver runs what was read.
//
//   click NAME     NAME: an instance name or a PATH as the state block prints it
//   clickat X Y    stage coordinates, decimal numbers from -1000000 to 1000000
//   tick N         a whole number from 0 to kMostTicks
//   screen N       a whole number; 1-22 enters that screen, any other is a miss
//   state
//   render FILE    FILE: the rest of the line, blanks inside it kept
// Blank lines and lines whose first word starts with # are skipped.

#include "display/Affine.h"

#include <optional>
#include <string>
#include <string_view>

namespace sullam::tools {

inline constexpr long kMostTicks = 100000;
inline constexpr double kFarthestPoint = 1e6;

struct ProbeCommand {
    enum class Verb { Skip, Click, ClickAt, Tick, Screen, State, Render };
    Verb verb = Verb::Skip;
    std::string text;   // the control (click) or the file (render)
    display::Point at;  // clickat
    long count = 0;     // the ticks (tick), the screen (screen: 0 when it is none of 1-22)
};

struct ReadCommand {
    std::optional<ProbeCommand> command;
    std::string problem;  // when there is no command: what is wrong and what was expected
};

// Reads one line of checked bytes (see InputLine.h).
ReadCommand readCommand(std::string_view line);

}  // namespace sullam::tools
