// sullam-probe: the game without its window, driven by commands on standard input.
// How tests and reviewers drive the game; see tools/ProbeDriver.h for the commands.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "pack/SvgCheck.h"
#include "tools/ProbeDriver.h"

#include <iostream>

int main() {
    using namespace sullam;
    std::ios::sync_with_stdio(false);  // the driver reads its input byte by byte
    app::Game::Loaded loaded = app::Game::load(app::findContentDir(), render::resolveFontFamily, nullptr,
                                               pack::parseSvgFile);
    if (!loaded.game) {
        std::cerr << loaded.report;
        return 1;
    }
    loaded.game->start();
    render::Renderer renderer(loaded.game->content());
    tools::ProbeDriver driver(*loaded.game, renderer);
    return driver.runAll(std::cin, std::cout, std::cerr);
}
