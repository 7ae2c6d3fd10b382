#pragma once
// The game on the shipped content, driven through the headless driver's commands,
// with the state block read back into a structure.

#include "app/Game.h"
#include "display/render/Renderer.h"
#include "tools/ProbeDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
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

    // Reads a block as the driver prints it, with string views and no streams: the
    // random play reads hundreds of thousands of them, and leaves `nodes` and `order`
    // out (`indexed` false), reading `listed` alone.
    static ProbeState parse(std::string_view block, bool indexed = true) {
        ProbeState s;
        while (!block.empty()) {
            const std::size_t eol = std::min(block.find('\n'), block.size());
            std::string_view line = block.substr(0, eol);
            block.remove_prefix(std::min(eol + 1, block.size()));
            const std::string_view kind = nextWord(line);
            if (kind == "shell") s.shell = nextWord(line);
            else if (kind == "quiz") s.quiz = nextWord(line);
            else if (kind == "panel") s.panel = nextWord(line);
            else if (kind == "advice") s.advice = nextWord(line);
            else if (kind == "end") s.ended = true;
            else if (kind == "node") {
                const std::string path(nextWord(line));
                NodeState n;
                for (std::string_view field = nextWord(line); !field.empty(); field = nextWord(line)) {
                    const std::size_t eq = std::min(field.find('='), field.size());
                    const std::string_view key = field.substr(0, eq);
                    const std::string_view text = field.substr(std::min(eq + 1, field.size()));
                    int value = 0;
                    std::from_chars(text.data(), text.data() + text.size(), value);
                    if (key == "frame") n.frame = value;
                    else if (key == "playing") n.playing = value != 0;
                    else if (key == "visible") n.visible = value != 0;
                    else if (key == "hand") n.hand = value != 0;
                    else if (key == "bound") n.bound = value != 0;
                }
                if (indexed) {
                    s.nodes[path] = n;
                    s.order.push_back(path);
                }
                s.listed.emplace_back(path, n);
            } else if (kind == "label") {
                const std::string path(nextWord(line));
                const std::size_t quote = line.find('"');
                s.labels.push_back({path, quote == std::string_view::npos ? "" : unquote(std::string(line.substr(quote)))});
            }
        }
        return s;
    }

private:
    // The next word of `line`, which loses it and the blanks before it.
    static std::string_view nextWord(std::string_view& line) {
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        const std::size_t end = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(end);
        return word;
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

    // Runs a whole input as sullam-probe runs its standard input.
    struct Ran {
        int status = -1;
        std::string out, err;
    };
    Ran runAll(const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = driver_->runAll(in, out, err);
        return {status, out.str(), err.str()};
    }
    std::string screen() { return state().shell; }
    app::Game& game() { return *game_; }

private:
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<tools::ProbeDriver> driver_;
};

}  // namespace sullam::testing
