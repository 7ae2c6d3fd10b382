// The program's start: the content is read and checked on a thread of its own while
// SDL starts and the window opens, which take about as long; the game is taken over
// once both are done, and only then is its first screen entered. Content with
// problems is not played: the report goes to the terminal and to a message box, and
// the program leaves with status 1.

#include "app/Game.h"
#include "app/window/EventLoop.h"
#include "app/window/GameWindow.h"
#include "app/window/MixerSound.h"
#include "app/window/SdlHandles.h"
#include "app/window/StartUpEnvironment.h"
#include "display/render/Renderer.h"
#include "pack/SvgCheck.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace sullam;

namespace {

// A message box cannot scroll: a long report is cut there, whole on the terminal.
std::string shortened(const std::string& report) {
    constexpr int maxLines = 25;
    std::istringstream in(report);
    std::string line, kept;
    int lines = 0;
    while (std::getline(in, line)) {
        if (++lines <= maxLines) {
            kept += line + '\n';
        }
    }
    if (lines > maxLines) {
        kept += "… (" + std::to_string(lines - maxLines) + " more lines in the terminal's output)\n";
    }
    return kept;
}

// Shown once SDL is shut down: SDL turns a request to quit (SIGTERM, Ctrl+C) into an
// event that nobody reads while the box waits, so it would not end the program.
void reportContentProblems(const std::string& report) {
    std::cerr << report << '\n';
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "سُلَّم — مشكلة في المحتوى / Content problem",
                             shortened(report).c_str(), nullptr);
}

// The stage is built on the loading thread, and a sound on its first frame would be
// asked for there; SDL must not be called from two threads at once. So the sounds wait
// here until the window's thread has taken the game over and names where they go.
// The loading thread is done with this object before the window's thread touches it.
class HeldSounds final : public display::SoundSink {
public:
    void play(const pack::Sound& sound) override {
        if (out_ != nullptr) {
            out_->play(sound);
        } else {
            waiting_.push_back(&sound);
        }
    }
    void playInto(display::SoundSink& out) {
        out_ = &out;
        for (const pack::Sound* sound : waiting_) {
            out_->play(*sound);
        }
        waiting_.clear();
    }

private:
    display::SoundSink* out_ = nullptr;
    std::vector<const pack::Sound*> waiting_;  // the content's own, which the game keeps
};

// The program with its window; returns the content's problems when it cannot start.
// `environment` is given back once the start's threads are joined.
std::optional<std::string> run(window::StartUpEnvironment& environment) {
    // Before the loading, which keeps it; should SDL or the window fail, the loading is
    // waited for on the way out, and this outlives it.
    HeldSounds sounds;
    // The pictures are parsed once, on workers of their own while the loader reads the
    // text files; the check at load looks their parse up, and the renderer takes it over.
    pack::SvgParses svgs;
    // fontconfig reads its configuration and caches on first use; here it does so on a
    // thread of its own from the start, and the loader's font lookups wait for it rather
    // than read it all a second time alongside. fontconfig may be called from several
    // threads; Pango is called only once the loading is done.
    std::promise<void> fontconfigRead;
    const std::shared_future<void> fontconfigReady = fontconfigRead.get_future().share();
    std::jthread fontconfig([&fontconfigRead] { FcInit(); fontconfigRead.set_value(); });
    const pack::FontResolver fonts = [fontconfigReady](const std::string& family) {
        fontconfigReady.wait();
        return render::resolveFontFamily(family);
    };
    std::future<app::Game::Loaded> loading = std::async(std::launch::async, [&sounds, &svgs, &fonts] {
        const std::filesystem::path contentDir = app::findContentDir();
        svgs.parseAhead(contentDir);
        return app::Game::load(contentDir, fonts, &sounds,
                               [&svgs](const std::filesystem::path& file) { return svgs.check(file); });
    });

    const window::SdlVideo video;
    const pack::StageSpec defaults;  // until the content says otherwise
    window::GameWindow gameWindow(defaults.width, defaults.height, "سُلَّم");
    window::MixerSound sound;
    gameWindow.prepareSurface();  // while the loading goes on

    app::Game::Loaded loaded = loading.get();
    fontconfig.join();
    if (!loaded.game) {
        return loaded.report;
    }
    sounds.playInto(sound);
    app::Game& game = *loaded.game;
    const pack::StageSpec& stage = game.content().stage;
    gameWindow.setTitle(stage.title);
    gameWindow.fitToStage(stage.width, stage.height);

    std::map<std::string, pack::ParsedSvg> pictures = svgs.take();  // its workers are joined
    // SDL's video has started and only this thread runs now: before the renderer, whose
    // Pango may start threads of its own.
    environment.restore();
    render::Renderer renderer(game.content());
    for (auto& [path, parsed] : pictures) {
        renderer.adoptPicture(path, std::move(parsed.bytes), render::RsvgHandlePtr(parsed.handle.release()));
    }
    game.start();
    window::EventLoop(gameWindow, game.stage(), renderer).run([&] {
        // The start's helpers are done: what they freed (the parsed files, the pictures
        // parsed again for the bands) goes back to the system before the sound loads.
        malloc_trim(0);
        sound.preload(game.content());
    });
    return std::nullopt;
}

}  // namespace

int main() {
    window::StartUpEnvironment environment;  // first: before any other thread starts
    try {
        const std::optional<std::string> problems = run(environment);
        environment.restore();  // when the start failed: its threads are joined too
        if (problems) {
            reportContentProblems(*problems);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sullam: " << e.what() << '\n';
        return 1;
    }
}
