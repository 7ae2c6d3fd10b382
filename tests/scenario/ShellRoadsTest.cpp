// The player's roads through the shell, clicked through the headless driver on the
// shipped content, with the screen checked after every click.

#include "tests/scenario/ProbeSession.h"

#include <set>

namespace sullam::testing {
namespace {

// Sends click commands to a headless session and compares the shell screen it then reports, as
// text, with the page expected. Fixed tables drive the road and list tests, a loop over page
// numbers drives the back-button tests, and one test discovers screens by itself, clicking
// whatever is visible. A session keeps its screen from one command to the next, so a test either
// starts a fresh session, which opens on screen 1, or jumps with "screen N" before it clicks.
struct Step {
    const char* click;
    const char* screen;  // expected after the click
};

// Steps run in order from screen 1, so the first click has to be a control that screen 1 answers.
struct Road {
    const char* name;
    std::vector<Step> steps;
};

TEST(ShellRoads, ThePlayersRoadsLeadWhereTheButtonsSay) {
    const Road roads[] = {
        {"start, intro, list A, a topic and back to the chooser",
         {{"ebdaaa", "2"}, {"maseqaaaaa", "3"}, {"fsd22", "4"}, {"alhodawalelm", "9"},
          {"back55", "4"}, {"back1", "3"}}},
        {"list B's button for page 10 leads back to list A",
         {{"ebdaaa", "2"}, {"maseqaaaaa", "3"}, {"fsd11", "5"}, {"manllraeia", "10"},
          {"back55", "4"}}},
        {"a topic of list B returns to list B, then over to list A",
         {{"ebdaaa", "2"}, {"maseqaaaaa", "3"}, {"fsd11", "5"}, {"zamanaloo", "16"},
          {"back55", "5"}, {"back1", "3"}, {"fsd22", "4"}, {"karmwmoroaa", "6"},
          {"back55", "4"}}},
        {"the intro clip answers before its animation has finished",
         {{"ebdaaa", "2"}, {"maseqaaaaa", "3"}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A new session for each road: every table above begins with ebdaaa, which the shell
        // answers on its first screen, not where the previous road ended.
        ProbeSession probe;
        ASSERT_TRUE(probe.ready());
        for (const Step& step : road.steps) {
            SCOPED_TRACE(step.click);
            // An empty reply only means that the click was not reported as a miss. An unbound
            // button can also give one, so the screen comparison below is what proves that the
            // click led somewhere.
            EXPECT_EQ(probe.run(std::string("click ") + step.click), "");
            EXPECT_EQ(probe.screen(), step.screen);
        }
    }
}

TEST(ShellRoads, EveryListButtonOpensItsTopicsPage) {
    // Page 10 stands under both lists because each has its own manllraeia button.
    const struct {
        int list;
        const char* button;
        const char* page;
    } cases[] = {
        {4, "karmwmoroaa", "6"},  {4, "alrabeeee", "7"},     {4, "gheptaafekra", "8"},
        {4, "alhodawalelm", "9"}, {4, "manllraeia", "10"},   {5, "esberyyanafs", "14"},
        {5, "alnefaq", "15"},     {5, "zamanaloo", "16"},    {5, "alnahall", "17"},
        {5, "kalematsaheb", "18"}, {5, "moftah", "19"},      {5, "saidalskor", "21"},
        {5, "omalaseerrra", "22"}, {5, "manllraeia", "10"},  {4, "back1", "3"},
        {5, "back1", "3"},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " " + c.button);
        // The previous case left the shared session on another page, so each case first returns to
        // its list.
        probe.run("screen " + std::to_string(c.list));
        EXPECT_EQ(probe.run(std::string("click ") + c.button), "");
        EXPECT_EQ(probe.screen(), c.page);
    }
}

TEST(ShellRoads, EveryPageHasItsBackButtonAndHostsAQuizWhereItHasATable) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (int page = 6; page <= 22; ++page) {
        SCOPED_TRACE(page);
        probe.run("screen " + std::to_string(page));
        const ProbeState state = probe.state();
        EXPECT_EQ(state.shell, std::to_string(page));
        // A hosted quiz starts on its screen 1; "-" means that the page hosts none.
        EXPECT_EQ(state.quiz, page >= 11 && page <= 13 ? "-" : "1");
        // Asserted first, because at() below throws when the key is missing.
        ASSERT_EQ(state.nodes.count("back55"), 1u);
        EXPECT_TRUE(state.nodes.at("back55").visible);
        EXPECT_TRUE(state.nodes.at("back55").bound);
        probe.run("click back55");
        // The way back depends on the page, not on the list it was opened from: page 10 returns to
        // 4 even when list 5 led there.
        EXPECT_EQ(probe.screen(), page <= 13 ? "4" : "5");
    }
}

TEST(ShellRoads, RightAfterStartOnlyStartAnswers) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    const ProbeState state = probe.state();
    EXPECT_EQ(state.shell, "1");
    // This loop rejects any other bound control; the click on ebdaaa further down shows that the
    // start button itself answers.
    for (const auto& [path, node] : state.nodes) {
        if (node.bound) {
            EXPECT_EQ(path, "ebdaaa");
        }
    }
    // These names belong to controls of later screens, so each click must print a miss line and
    // leave the shell on screen 1.
    for (const char* other : {"maseqaaaaa", "fsd22", "fsd11", "back1", "back55", "alrabeeee"}) {
        EXPECT_EQ(probe.run(std::string("click ") + other), std::string("miss ") + other + "\n");
        EXPECT_EQ(probe.screen(), "1");
    }
    probe.run("click ebdaaa");
    const ProbeState intro = probe.state();
    EXPECT_EQ(intro.shell, "2");
    ASSERT_EQ(intro.nodes.count("maseqaaaaa"), 1u);
    EXPECT_TRUE(intro.nodes.at("maseqaaaaa").hand);
    EXPECT_TRUE(intro.nodes.at("maseqaaaaa").bound);
}

// Clicks every visible named control on every screen reached, from the start: the
// screens that a player can ever see.
TEST(ShellRoads, NoRoadReachesTheHiddenPagesOrReturnsToStartOrIntro) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    std::set<std::string> reached{"1"};
    std::vector<std::string> pending{"1"};
    std::set<std::string> reachedAgain;  // screens 1 and 2 entered by a click from elsewhere
    // A screen is queued only when first added to reached, so each is explored once and the loop
    // ends. Controls are taken from the screen as freshly entered; those that appear only after
    // further play are not tried.
    while (!pending.empty()) {
        const std::string from = pending.back();
        pending.pop_back();
        probe.run("screen " + from);
        const ProbeState state = probe.state();
        for (const std::string& path : state.order) {
            if (!state.nodes.at(path).visible) {
                continue;
            }
            // The click before may have left the screen or changed its quiz, so it is entered anew
            // for every control.
            probe.run("screen " + from);
            if (probe.run("click " + path).rfind("miss", 0) == 0) {
                continue;  // art, not a control
            }
            const std::string to = probe.screen();
            // Staying put and the step from 1 to 2 are allowed; a click from 4 to 1, say, would be
            // recorded.
            if ((to == "1" || to == "2") && to != from && !(from == "1" && to == "2")) {
                reachedAgain.insert(to);
            }
            if (reached.insert(to).second) {
                pending.push_back(to);
            }
        }
    }
    // Pages 11, 12, 13 and 20 are absent: they open by the screen command, but no click found here
    // leads to them.
    const std::set<std::string> expected{"1", "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                                         "10", "14", "15", "16", "17", "18", "19", "21", "22"};
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(reachedAgain.empty());
}

TEST(ShellRoads, TheUnboundBackButtonOfTheHiddenPagesDoesNothing) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (int page : {11, 12, 13}) {
        SCOPED_TRACE(page);
        probe.run("screen " + std::to_string(page));
        const ProbeState state = probe.state();
        ASSERT_EQ(state.nodes.count("back"), 1u);
        EXPECT_FALSE(state.nodes.at("back").bound);
        // The node is listed, so the click is no miss, yet with nothing bound to it the page
        // stays.
        EXPECT_EQ(probe.run("click back"), "");
        EXPECT_EQ(probe.screen(), std::to_string(page));
    }
}

TEST(ShellRoads, ReenteringAScreenKeepsOneBindingPerControl) {
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    probe.run("screen 4");
    // Enters screen 4 while it is already shown; the clicks that follow check that its button
    // still leads to 3 and that 4 can be entered again from there.
    probe.run("screen 4");
    probe.run("click back1");
    EXPECT_EQ(probe.screen(), "3");
    probe.run("click fsd22");
    EXPECT_EQ(probe.screen(), "4");
}

}  // namespace
}  // namespace sullam::testing
