#pragma once
// The headless driver: the game's own logic on the shipped content, driven by
// commands, one a line:
//   click NAME     a click inside the visible control NAME (an instance name or a
//                  PATH as the state block prints it), through the window's
//                  hit-testing; prints `miss NAME` when no visible control has it
//   clickat X Y    a click at stage coordinates
//   tick N         N ticks of the display clock
//   screen N       the shell enters screen N; `miss screen` when there is none
//   state          prints the state block (tools/StateBlock.h)
//   render FILE    draws the current frame to a PNG at the stage's size
// Blank lines and lines starting with # are skipped; anything else is an error.

#include "app/Game.h"
#include "display/render/Renderer.h"

#include <iosfwd>
#include <string_view>

namespace sullam::tools {

class ProbeDriver {
public:
    ProbeDriver(app::Game& game, render::Renderer& renderer);

    // Runs one line. Returns false when the line is not a command; nothing changed then.
    bool run(std::string_view line, std::ostream& out);

    // Runs every line of `in`; on the first bad line writes `error: LINE` to `err` and
    // returns 2, else 0.
    int runAll(std::istream& in, std::ostream& out, std::ostream& err);

private:
    void click(std::string_view name, std::ostream& out);

    app::Game& game_;
    render::Renderer& renderer_;
};

}  // namespace sullam::tools
