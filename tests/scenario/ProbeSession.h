#pragma once
// The game on the shipped content, driven through the headless driver's commands,
// with the state block read back into a structure.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tools/ProbeDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::testing {

struct NodeState {
    int frame = 0;
    bool playing = false, visible = false, hand = false, bound = false;
};

struct LabelLine {
    std::string path, text;
};

struct ProbeState {
    std::string shell, quiz, panel, advice;
    std::map<std::string, NodeState> nodes;  // by path; of two nodes on one path, the last
    std::vector<std::string> order;          // node paths as listed
    std::vector<std::pair<std::string, NodeState>> listed;  // every node line, in order
    std::vector<LabelLine> labels;
    bool ended = false;

    // Every node listed at that path (poll bars share their path).
    std::vector<NodeState> at(const std::string& path) const {
        std::vector<NodeState> found;
        for (const auto& [p, node] : listed) {
            if (p == path) {
                found.push_back(node);
            }
        }
        return found;
    }

    // The label line's text, its escapes undone.
    static std::string unquote(const std::string& quoted) {
        std::string text;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 2 < quoted.size()) {
                ++i;
                text += quoted[i] == 'n' ? '\n' : quoted[i];
            } else {
                text += quoted[i];
            }
        }
        return text;
    }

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
                s.listed.emplace_back(path, n);
            } else if (kind == "label") {
                std::string path;
                words >> path;
                const std::size_t quote = line.find('"');
                s.labels.push_back({path, quote == std::string::npos ? "" : unquote(line.substr(quote))});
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
        const tools::LineResult result = driver_->run(line, out);
        EXPECT_TRUE(result) << line << ": " << result.problem;
        return out.str();
    }

    // Runs the commands of a road, separated by `;`, and returns what they printed.
    std::string road(std::string_view commands) {
        std::string printed;
        while (!commands.empty()) {
            const std::size_t end = std::min(commands.find(';'), commands.size());
            std::string_view command = commands.substr(0, end);
            commands.remove_prefix(std::min(end + 1, commands.size()));
            while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
            while (!command.empty() && command.back() == ' ') command.remove_suffix(1);
            if (!command.empty()) {
                printed += run(std::string(command));
            }
        }
        return printed;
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
