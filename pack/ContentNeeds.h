#pragma once
// What the program's logic will address in the content. Each module (shell, quiz,
// panels) declares its needs before the pack is checked, so that a missing screen,
// control or frame is reported at start with the place where it should have been,
// instead of being met by a player as a dead button.

#include <string>
#include <vector>

namespace sullam::pack {

struct Need {
    std::string symbol;    // the symbol whose frame is addressed; empty: the stage's root
    int frame = 0;         // 0: the symbol itself must exist with `minFrames` frames
    std::string instance;  // on that frame: a child of this name (empty for frame-only needs)
    int minFrames = 0;     // the needed symbol or child must have at least this many frames
    bool button = false;   // the child must be a control (a symbol with button = true)
    std::string why;       // who needs it, for the report: "the shell's screen 4"
};

class ContentNeeds {
public:
    // The symbol exists and has at least `frames` frames.
    void symbol(std::string symbol, int frames, std::string why);
    // On frame `frame` of `symbol` stands a child named `instance` (directly, or inside
    // an unnamed container), an instance of a symbol with at least `minFrames` frames.
    void child(std::string symbol, int frame, std::string instance, std::string why,
               int minFrames = 1);
    // The same, and the child is a control.
    void control(std::string symbol, int frame, std::string instance, std::string why,
                 int minFrames = 1);

    const std::vector<Need>& all() const { return needs_; }

private:
    std::vector<Need> needs_;
};

}  // namespace sullam::pack
