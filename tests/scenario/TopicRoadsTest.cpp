// The topics' quizzes on their pages, through the driver on the shipped content: a
// page left discards its quiz and a page entered starts one at question 1, each page
// runs its own topic's table (its phone block tells which), `wasfberka` runs on page
// 20 reached by `screen 20` alone, and list B's button for page 10 runs list A's topic.

#include "tests/scenario/Roads.h"

namespace sullam::testing {
namespace {

// What a quiz just started shows: question 1, no mark, both panels idle, the ladder
// and the overlay on frame 1, Next hidden.
std::vector<std::string> freshQuiz(const std::string& shell) {
    return {"shell " + shell, "quiz 1", "panel 1", "advice 1", "quiz/gomhoor3 visible=0",
            "quiz/etessal2 visible=0", "quiz/hazf2 visible=0", "quiz/moveup2 frame=1 playing=0",
            "quiz/hazfegaba33 frame=1 playing=0", "quiz/altaly visible=0 bound=0",
            "quiz/mcbtn1 frame=1 playing=0 bound=1", "no quiz/algomhorrsh/backgomhorr", "labels 0"};
}

TEST(TopicRoads, LeavingAPageDiscardsItsQuizAndEnteringStartsAtQuestionOne) {
    const std::string played = "click gomhoor; click etessal; click hazf; click mcbtn1; click altaly; click mcbtn11; "
                               "click altaly; tick 120";
    const Road roads[] = {
        {"left by its back button", "screen 4; click alrabeeee; " + played + "; click back55",
         {"shell 4", "quiz -", "panel -", "advice -", "no quiz", "no quiz/moveup2"}},
        {"left mid-quiz and entered again", "screen 4; click alrabeeee; " + played + "; click back55; click alrabeeee",
         freshQuiz("7")},
        {"left from a loss screen", "screen 4; click gheptaafekra; " + climbTo(8) + "click mcbtn2; click back55; "
                                    "click gheptaafekra",
         freshQuiz("8")},
        {"left from the win screen", "screen 4; click alhodawalelm; " + climbTo(15) + "click mcbtn1; click back55; "
                                     "click alhodawalelm",
         freshQuiz("9")},
        {"the advice is closed on entering again", "screen 4; click karmwmoroaa; click wasaiaaa; click back55; "
                                                   "click karmwmoroaa",
         {"shell 6", "quiz 1", "advice 1", "quiz/wasaiaaa bound=1"}},
        {"entered again by screen on the same page", "screen 16; " + played + "; screen 16", freshQuiz("16")},
        {"list B left for another of its pages", "screen 5; click zamanaloo; " + played + "; click back55; "
                                                 "click alnahall",
         freshQuiz("17")},
        {"a page without a table hosts no quiz", "screen 12", {"shell 12", "quiz -", "panel -", "advice -", "no quiz"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// Each page of list B, from its button, runs its own topic from question 1: the phone
// on question 1 shows the first page of that topic's block; `alnahall` and
// `omalaseerrra` answer question 2 on `mcbtn1`, the rest on `mcbtn11`. List B's button
// `manllraeia` opens list A's page 10 and its topic, whose back button leads to list A.
TEST(TopicRoads, EachListBPageRunsItsOwnQuiz) {
    const struct {
        const char* button;
        const char* page;
        int phoneBase;
        const char* question2;
        const char* backTo;
    } rows[] = {
        {"esberyyanafs", "14", 200, "mcbtn11", "5"}, {"alnefaq", "15", 260, "mcbtn11", "5"},
        {"zamanaloo", "16", 140, "mcbtn11", "5"},    {"alnahall", "17", 300, "mcbtn1", "5"},
        {"kalematsaheb", "18", 180, "mcbtn11", "5"}, {"moftah", "19", 160, "mcbtn11", "5"},
        {"saidalskor", "21", 240, "mcbtn11", "5"},   {"omalaseerrra", "22", 280, "mcbtn1", "5"},
        {"manllraeia", "10", 120, "mcbtn11", "4"},
    };
    std::vector<Road> roads;
    for (const auto& r : rows) {
        const std::string enter = std::string("screen 5; click ") + r.button;
        const std::string other = r.question2 == std::string("mcbtn1") ? "mcbtn11" : "mcbtn1";
        roads.push_back({std::string(r.button) + " starts at question 1", enter, freshQuiz(r.page)});
        roads.push_back({std::string(r.button) + "'s phone block", enter + "; click etessal",
                         {std::string("shell ") + r.page, "quiz 1", "panel " + std::to_string(r.phoneBase)}});
        roads.push_back({std::string(r.button) + "'s question 2", enter + "; click mcbtn1; click altaly; click " + other,
                         {"quiz 2", "no quiz/" + other, std::string("quiz/") + r.question2 + " visible=1 bound=1",
                          "printed miss " + other}});
        roads.push_back({std::string(r.button) + "'s question 2 answered",
                         enter + "; click mcbtn1; click altaly; click " + r.question2 + "; click altaly; click etessal",
                         {"quiz 3", "panel " + std::to_string(r.phoneBase + 2)}});
        roads.push_back({std::string(r.button) + "'s way back", enter + "; click mcbtn1; click back55",
                         {std::string("shell ") + r.backTo, "quiz -"}});
    }
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// No button opens page 20; `screen 20` runs `wasfberka` there, whose phone block
// starts at 220 and skips 232.
TEST(TopicRoads, ScreenTwentyRunsWasfberkaToTheWin) {
    const int phonePages[] = {220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 233, 234, 235};
    std::vector<Road> roads;
    roads.push_back({"page 20 from screen 20", "screen 20", freshQuiz("20")});
    for (int q = 1; q <= 15; ++q) {
        roads.push_back({"the phone on question " + std::to_string(q), "screen 20; " + climbTo(q) + "click etessal",
                         {"shell 20", "quiz " + std::to_string(q),
                          "panel " + std::to_string(phonePages[q - 1]), "quiz/etessal2 visible=1"}});
    }
    roads.push_back({"the win", "screen 20; " + climbTo(15) + "click mcbtn1",
                     {"shell 20", "quiz 19", "quiz/moveup2 frame=1427 playing=1", "quiz/mcbtn1 frame=2 playing=1",
                      "quiz/tasfeqrabee frame=2 playing=1", "bound quiz/"}});
    roads.push_back({"back to list B", "screen 20; " + climbTo(15) + "click mcbtn1; click back55",
                     {"shell 5", "quiz -"}});
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

}  // namespace
}  // namespace sullam::testing
