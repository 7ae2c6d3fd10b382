// Seeded random play through the driver on the shipped content: clicks at random
// points on and off the stage, clicks of the names that the last state block showed,
// moves of a player who knows the right answers, ticks, screen changes and state
// blocks, with every rule of PlayRules.h checked after every command.
//
// A short run belongs to the suite. A long one is started by the environment:
//   SULLAM_RANDOM_PLAY_COMMANDS=1000000 SULLAM_RANDOM_PLAY_SEED=7
//   build/bin/scenario_tests --gtest_filter='RandomPlay.*'
// (bench/fuzz-driver does this); it prints commands per second, what the play
// reached, and each rule broken with a road from the quiz's start that shows it.

#include "tests/scenario/PlayRules.h"
#include "tests/scenario/Sanitized.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace sullam::testing {
namespace {

// The suite's run: a few thousand commands, fewer where every allocation records its
// stack, so that it takes a second or two in either build.
constexpr std::uint64_t kSuiteCommands = kSanitized ? 2000 : 5000;
constexpr std::uint32_t kSuiteSeed = 20260101;

struct PlayOptions {
    std::uint64_t commands = kSuiteCommands;
    std::uint32_t seed = kSuiteSeed;
};

PlayOptions playOptions() {
    PlayOptions options;
    if (const char* commands = std::getenv("SULLAM_RANDOM_PLAY_COMMANDS")) {
        options.commands = std::strtoull(commands, nullptr, 10);
    }
    if (const char* seed = std::getenv("SULLAM_RANDOM_PLAY_SEED")) {
        options.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    }
    return options;
}

// The next command of a random player, from what the last block showed. On each
// screen entered the player takes a temper: a wanderer clicks anything anywhere, a
// climber mostly knows the answers, so that some quizzes last to their end.
class RandomPlayer {
public:
    RandomPlayer(std::uint32_t seed, double width, double height)
        : random_(seed), width_(width), height_(height) {}

    void enteredScreen() { climbing_ = pick({1, 1}) == 0; }

    std::string next(const ProbeState& last, const quiz::TopicTable* table) {
        const std::size_t kind = climbing_ ? pick({4, 80, 4, 1, 8, 0.3, 3}) : pick({35, 25, 18, 2, 12, 3, 5});
        switch (kind) {
            case 0: return clickName(last);
            case 1: return knowingMove(last, table);
            case 2: return clickAt(uniform(0, width_), uniform(0, height_));
            case 3: return clickOff();
            case 4: return "tick " + std::to_string(tickCount());
            case 5: return "screen " + std::to_string(std::uniform_int_distribution<int>(0, 24)(random_));
            default: return "state";
        }
    }

private:
    std::size_t pick(std::initializer_list<double> weights) {
        return std::discrete_distribution<std::size_t>(weights)(random_);
    }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    static std::string clickAt(double x, double y) {
        // Two decimals: a point inside a pixel, as a pointer gives.
        const auto text = [](double v) {
            const long hundredths = std::lround(v * 100);
            const std::string sign = hundredths < 0 ? "-" : "";
            const long a = std::labs(hundredths);
            return sign + std::to_string(a / 100) + "." + std::to_string(a % 100 / 10) + std::to_string(a % 10);
        };
        return "clickat " + text(x) + " " + text(y);
    }

    std::string clickOff() {
        switch (pick({4, 4, 1})) {
            case 0: return clickAt(uniform(-400, 0) + (pick({1, 1}) == 0 ? 0 : width_ + 400), uniform(-50, height_ + 50));
            case 1: return clickAt(uniform(-50, width_ + 50), uniform(-400, 0) + (pick({1, 1}) == 0 ? 0 : height_ + 400));
            default: return clickAt(pick({1, 1}) == 0 ? -1e6 : 1e6, pick({1, 1}) == 0 ? -1e6 : 1e6);
        }
    }

    long tickCount() {
        switch (pick({70, 25, 5})) {
            case 0: return std::uniform_int_distribution<long>(0, 5)(random_);
            case 1: return std::uniform_int_distribution<long>(6, 60)(random_);
            default: return std::uniform_int_distribution<long>(61, 400)(random_);
        }
    }

    // Any node the block listed, by its path or by its instance name.
    std::string clickName(const ProbeState& last) {
        if (last.listed.empty()) {
            return "click nothing";
        }
        const std::string& path =
            last.listed[std::uniform_int_distribution<std::size_t>(0, last.listed.size() - 1)(random_)].first;
        if (pick({1, 1}) == 0) {
            return "click " + path;
        }
        return "click " + path.substr(path.rfind('/') + 1);
    }

    // A player who knows the game: the right answer, then Next, now and then an aid or
// a close button; off a question, any
    // bound control, mostly forward (a topic, the next screen) and seldom back.
    std::string knowingMove(const ProbeState& last, const quiz::TopicTable* table) {
        const int screen = table != nullptr && last.quiz != "-" ? std::stoi(last.quiz) : 0;
        if (screen >= 1 && screen <= 15) {
            if (pick({4, 1}) == 1) {
                // An aid, or a panel closed: play goes on either way.
                static constexpr const char* kAsides[] = {"gomhoor", "etessal", "hazf", "wasaiaaa", "backgomhorr",
                                                          "backwasaia"};
                return std::string("click ") + kAsides[std::uniform_int_distribution<std::size_t>(0, 5)(random_)];
            }
            for (const auto& [path, node] : last.listed) {
                if (path == "quiz/altaly" && node.visible && node.bound) {
                    return "click quiz/altaly";
                }
            }
            return "click quiz/" + std::string(table->steps[static_cast<std::size_t>(screen - 1)].rightControl);
        }
        std::vector<std::string> forward, back;
        for (const auto& [path, node] : last.listed) {
            if (node.bound) {
                (path.starts_with("back") || path.find("/back") != std::string::npos ? back : forward).push_back(path);
            }
        }
        std::vector<std::string>& from = !forward.empty() && (back.empty() || pick({9, 1}) == 0) ? forward : back;
        if (from.empty()) {
            return "state";
        }
        return "click " + from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }

    std::mt19937 random_;
    double width_, height_;
    bool climbing_ = false;
};

struct FoundRule {
    std::size_t count = 0;
    std::string detail;
    std::uint64_t command = 0;
    std::vector<std::string> road;
};

// A road as a shell line that replays it through the driver.
std::string replay(const std::vector<std::string>& road) {
    std::string line = "printf '";
    for (const std::string& command : road) {
        line += command + "\\nstate\\n";
    }
    return line + "' | build/bin/sullam-probe";
}

TEST(RandomPlay, SeededPlayKeepsEveryRule) {
    const PlayOptions options = playOptions();
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    const shell::AppShell& shell = probe.game().shell();
    PlayRules rules(shell.topicTables());
    RandomPlayer player(options.seed, probe.game().stage().width(), probe.game().stage().height());
    const auto tableOf = [&](const std::string& page) -> const quiz::TopicTable* {
        for (const quiz::TopicTable* t : shell.topicTables()) {
            if (std::to_string(t->shellScreen) == page) {
                return t;
            }
        }
        return nullptr;
    };

    std::map<std::string, FoundRule> found;
    std::map<int, std::uint64_t> quizScreens;  // blocks seen on each quiz screen
    std::set<std::string> shells, panels;
    std::uint64_t sent = 0, quizzes = 0;
    std::vector<std::string> road;  // the commands since the quiz shown began, to replay a finding
    ProbeState last = ProbeState::parse(probe.run("state"), false);
    const auto started = std::chrono::steady_clock::now();
    while (sent < options.commands) {
        const std::string command = player.next(last, tableOf(last.shell));
        const std::string printed = probe.run(command);
        ++sent;
        const bool entered = command.starts_with("screen ") && printed.empty();
        ProbeState state;
        state = ProbeState::parse(command == "state" ? printed : probe.run("state"), false);
        sent += command == "state" ? 0u : 1u;
        if (entered || state.shell != last.shell) {
            road = {"screen " + state.shell};
            player.enteredScreen();
            ++quizzes;
        } else if (road.size() < 2000) {
            road.push_back(command);
        }
        for (Finding& finding : rules.check(state, entered)) {
            FoundRule& rule = found[finding.rule];
            if (rule.count++ == 0) {
                rule = {1, std::move(finding.detail), sent, road};
            }
        }
        if (state.quiz != "-") {
            ++quizScreens[std::stoi(state.quiz)];
            panels.insert(state.panel);
        }
        shells.insert(state.shell);
        last = std::move(state);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "random play, seed " << options.seed << ": " << sent << " commands in " << seconds << " s, "
              << static_cast<std::uint64_t>(static_cast<double>(sent) / seconds) << " commands/s\n"
              << "  shell screens seen: " << shells.size() << ", screens entered: " << quizzes
              << ", lifeline pages seen: " << panels.size() << "\n  blocks per quiz screen:";
    for (const auto& [screen, count] : quizScreens) {
        std::cout << " " << screen << ":" << count;
    }
    std::cout << "\n  findings: " << found.size() << "\n";
    for (const auto& [name, rule] : found) {
        ADD_FAILURE() << "rule " << name << " broken " << rule.count << " times; first at command " << rule.command
                      << ": " << rule.detail << "\n  replay: " << replay(rule.road);
    }
    if ((options.seed == kSuiteSeed && options.commands >= kSuiteCommands) || options.commands >= 100000) {
        // The play reaches deep enough to mean something: question 15, all three loss
        // screens, the win, and many of the lifeline panel's pages.
        for (const int screen : {15, 16, 17, 18, 19}) {
            EXPECT_GT(quizScreens[screen], 0u) << "quiz screen " << screen << " never reached";
        }
        EXPECT_GE(shells.size(), 18u);
        EXPECT_GE(panels.size(), 20u);
    }
}

}  // namespace
}  // namespace sullam::testing
