#pragma once
// The game on the shipped content, driven through the headless driver's commands,
// with the state block read back into a structure.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tools/ProbeDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace sullam::testing {

struct NodeState {
    int frame = 0;
    bool playing = false, visible = false, hand = false, bound = false;
};

struct ProbeState {
    std::string shell, quiz, panel, advice;
    std::map<std::string, NodeState> nodes;
    std::vector<std::string> order;  // node paths as listed
    bool ended = false;

    static ProbeState parse(const std::string& block) {
        ProbeState s;
        std::istringstream in(block);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "shell") words >> s.shell;
            else if (kind == "quiz") words >> s.quiz;
            else if (kind == "panel") words >> s.panel;
            else if (kind == "advice") words >> s.advice;
            else if (kind == "end") s.ended = true;
            else if (kind == "node") {
                std::string path, field;
                words >> path;
                NodeState n;
                while (words >> field) {
                    const auto eq = field.find('=');
                    const std::string key = field.substr(0, eq);
                    const int value = std::stoi(field.substr(eq + 1));
                    if (key == "frame") n.frame = value;
                    else if (key == "playing") n.playing = value != 0;
                    else if (key == "visible") n.visible = value != 0;
                    else if (key == "hand") n.hand = value != 0;
                    else if (key == "bound") n.bound = value != 0;
                }
                s.nodes[path] = n;
                s.order.push_back(path);
            }
        }
        return s;
    }
};

class ProbeSession {
public:
    ProbeSession() {
        app::Game::Loaded loaded =
            app::Game::load(SULLAM_CONTENT_DIR, render::resolveFontFamily, nullptr);
        if (!loaded.game) {
            ADD_FAILURE() << loaded.report;
            return;
        }
        game_ = std::move(loaded.game);
        game_->start();
        renderer_ = std::make_unique<render::Renderer>(game_->content());
        driver_ = std::make_unique<tools::ProbeDriver>(*game_, *renderer_);
    }

    bool ready() const { return driver_ != nullptr; }

    // Runs one command and returns what it printed.
    std::string run(const std::string& line) {
        std::ostringstream out;
        EXPECT_TRUE(driver_->run(line, out)) << line;
        return out.str();
    }

    ProbeState state() { return ProbeState::parse(run("state")); }
    std::string screen() { return state().shell; }
    app::Game& game() { return *game_; }

private:
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<tools::ProbeDriver> driver_;
};

}  // namespace sullam::testing
