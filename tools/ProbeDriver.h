#pragma once
// The headless driver: the game's own logic on the shipped content, driven by
// commands, one a line (the language: tools/ProbeCommand.h):
//   click NAME     a click inside the visible control NAME (an instance name or a
//                  PATH as the state block prints it), through the window's
//                  hit-testing; prints `miss NAME` when no visible control has it
//   clickat X Y    a click at stage coordinates
//   tick N         up to N ticks of the display clock (N <= 100000); it stops early
//                  once nothing plays, since further ticks would change nothing
//   screen N       the shell enters screen N; `miss screen` when there is none
//   state          prints the state block (tools/StateBlock.h)
//   render FILE    draws the current frame to a PNG at the stage's size; FILE is the
//                  rest of the line
// Blank lines and lines starting with # are skipped; anything else is an error.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tools/ProbeCommand.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace sullam::tools {

// What became of one line.
struct LineResult {
    enum class Kind {
        Ran,      // run (or skipped)
        Refused,  // not a command: nothing changed
        Failed,   // a command that could not do its work (a render not written)
    };
    Kind kind = Kind::Ran;
    std::string problem;  // for Refused and Failed: what is wrong and what was expected

    explicit operator bool() const { return kind == Kind::Ran; }
};

class ProbeDriver {
public:
    ProbeDriver(app::Game& game, render::Renderer& renderer);

    // Runs one line; what the command prints goes to `out`.
    LineResult run(std::string_view line, std::ostream& out);

    // Runs every line of `in`. On the first line refused or failed, writes one line
    // `error: line N: "LINE": PROBLEM` to `err` (LINE escaped and cut, InputLine.h) and
    // returns 2; runs nothing after it. Returns 0 when every line ran.
    int runAll(std::istream& in, std::ostream& out, std::ostream& err);

private:
    LineResult execute(const ProbeCommand& command, std::ostream& out);
    void click(std::string_view name, std::ostream& out);
    void tick(long ticks);

    app::Game& game_;
    render::Renderer& renderer_;
};

}  // namespace sullam::tools
