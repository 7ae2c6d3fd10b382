#pragma once
// The whole program but its window: the loaded content, the display, and the shell
// with the topic tables registered. The window (app/main.cpp), the headless driver
// (tools/) and the tests all start the game through here, so they run the same logic.

#include "pack/ContentSet.h"
#include "pack/PackLoader.h"
#include "display/Stage.h"
#include "panels/PollBars.h"
#include "shell/AppShell.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sullam::app {

class Game {
    struct Key {  // only `load` makes games
    };

public:
    struct Loaded;  // a Game, or the report of what is wrong with the content

    // Loads and checks the pack in `contentDir` against what the shell and the quiz
    // will address, then builds the stage and the shell. `svgs` parses each picture
    // (the window and the driver pass the SVG library's parse; the core links none).
    static Loaded load(const std::filesystem::path& contentDir, const pack::FontResolver& fonts,
                       display::SoundSink* sounds, const pack::SvgChecker& svgs = {});

    Game(Key, std::unique_ptr<pack::ContentSet> content, panels::PollBarMarkups pollBars,
         display::SoundSink* sounds);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // Registers the topic tables and shows screen 1; call once, after the window is open.
    void start();

    const pack::ContentSet& content() const { return *content_; }
    display::Stage& stage() { return *stage_; }
    shell::AppShell& shell() { return *shell_; }

private:
    std::unique_ptr<pack::ContentSet> content_;
    panels::PollBarMarkups pollBars_;
    std::unique_ptr<display::Stage> stage_;
    std::unique_ptr<shell::AppShell> shell_;
};

struct Game::Loaded {
    std::unique_ptr<Game> game;  // set when the content is sound
    std::string report;          // otherwise: every problem, one per line
};

// The pack next to the executable: <dir of executable>/../share/sullam/content, in
// the build tree and in an installed prefix alike.
std::filesystem::path findContentDir();

}  // namespace sullam::app
