// Many random clicks and ticks on the shipped content: wherever the player clicks,
// the shell stays on a screen that a road reaches, exactly the controls of the
// screen shown answer clicks, and a hosted quiz binds only its own screen's controls;
// bindings of screens left behind never linger.

#include "shell/ShellScreens.h"
#include "tests/scenario/ProbeSession.h"

#include <random>
#include <set>

namespace sullam::testing {
namespace {

std::set<std::string> boundOn(int screen) {
    std::set<std::string> names;
    for (const shell::ShellTarget& target : shell::shellScreen(screen).targets) {
        names.insert(std::string(target.control));
    }
    return names;
}

TEST(RandomClicks, TheShellStaysOnItsRoadsAndOnlyTheScreensControlsAnswer) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    const std::set<std::string> reachable{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                          "10", "14", "15", "16", "17", "18", "19", "21", "22"};
    std::mt19937 random(20261230);
    std::uniform_real_distribution<double> x(-20, 1300), y(-20, 740);
    std::uniform_int_distribution<int> ticks(0, 30), kind(0, 9);
    std::set<std::string> visited;
    for (int step = 0; step < 1500; ++step) {
        const int k = kind(random);
        if (k == 0) {
            probe.run("tick " + std::to_string(ticks(random)));
        } else if (k == 1) {
            probe.run("click back55");  // the way out that random points rarely find
        } else {
            probe.run("clickat " + std::to_string(x(random)) + " " + std::to_string(y(random)));
        }
        const ProbeState state = probe.state();
        ASSERT_TRUE(state.ended);
        ASSERT_EQ(reachable.count(state.shell), 1u) << "step " << step << " reached " << state.shell;
        visited.insert(state.shell);
        std::set<std::string> bound;
        for (const auto& [path, node] : state.nodes) {
            if (!node.bound) {
                continue;
            }
            ASSERT_TRUE(node.visible) << path << " is bound but hidden, step " << step;
            if (!path.starts_with("quiz/")) {
                bound.insert(path);
                continue;
            }
            ASSERT_NE(state.quiz, "-") << path << ", step " << step;
            const int screen = std::stoi(state.quiz);
            const bool closeButton = path.ends_with("/backgomhorr") || path.ends_with("/backwasaia");
            ASSERT_TRUE(screen <= 15 || closeButton) << path << " answers on quiz screen " << screen;
            ASSERT_FALSE(path == "quiz/altaly" && screen >= 15) << "step " << step;
        }
        ASSERT_EQ(bound, boundOn(std::stoi(state.shell))) << "step " << step;
    }
    EXPECT_GE(visited.size(), 10u) << "the clicks should wander through most of the shell";
}

}  // namespace
}  // namespace sullam::testing
