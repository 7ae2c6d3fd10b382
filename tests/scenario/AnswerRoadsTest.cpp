// Answering on the shipped content, through the driver: the right answer on each
// level group, the wrong answers and the order of their steps, Next and the removal
// overlay it resets, the win, and the loss and win screens that take no answer.
// `alrabeeee` (page 7) stands for the topics whose applause is `tasfeqrabee`.

#include "tests/scenario/Roads.h"

namespace sullam::testing {
namespace {

const std::string kPage7 = "screen 7; ";

TEST(AnswerRoads, ARightAnswerClimbsTheLadderAndShowsNext) {
    const auto right = [](int q, const char* ladder, const char* control) {
        return Road{"right on question " + std::to_string(q),
                    kPage7 + climbTo(q) + rightOn(q),
                    {"shell 7", "quiz " + std::to_string(q), std::string("quiz/moveup2 frame=") + ladder + " playing=1",
                     std::string("quiz/") + control + " frame=2 playing=1", "quiz/tasfeqrabee frame=2 playing=1",
                     "quiz/festeval frame=2 playing=1", "quiz/trayagain frame=1 playing=0",
                     "quiz/tasfeq frame=1 playing=0", "quiz/altaly visible=1 bound=1"}};
    };
    const Road roads[] = {
        right(1, "2", "mcbtn1"),  // question 1's rung starts at 2, not 27
        right(2, "127", "mcbtn11"),
        right(3, "227", "mcbtn1"),
        right(5, "427", "mcbtn1"),
        right(6, "527", "mcbtn1"),
        right(10, "927", "mcbtn1"),
        right(14, "1327", "mcbtn1"),
        {"right on question 15: the win screen first, then its own controls play",
         kPage7 + climbTo(15) + rightOn(15),
         {"shell 7", "quiz 19", "quiz/moveup2 frame=1427 playing=1", "quiz/mcbtn1 frame=2 playing=1",
          "quiz/tasfeqrabee frame=2 playing=1", "quiz/festeval frame=2 playing=1",
          "quiz/trayagain frame=1 playing=0", "no quiz/altaly", "no quiz/mcbtn2"}},
        {"the ladder rests on the rung of question 1", kPage7 + "click mcbtn1; tick 200",
         {"quiz 1", "quiz/moveup2 frame=25 playing=0", "quiz/mcbtn1 frame=18 playing=0",
          "quiz/tasfeqrabee frame=38 playing=0", "quiz/festeval frame=48 playing=0"}},
        {"the ladder rests on the rung of question 7", kPage7 + climbTo(7) + "click mcbtn1; tick 200",
         {"quiz 7", "quiz/moveup2 frame=650 playing=0"}},
        {"the ladder rests at its top after the win", kPage7 + climbTo(15) + "click mcbtn1; tick 200",
         {"quiz 19", "quiz/moveup2 frame=1450 playing=0", "quiz/mcbtn1 frame=18 playing=0"}},
        {"answering right again replays the highlight and stays", kPage7 + "click mcbtn1; tick 200; click mcbtn1",
         {"quiz 1", "quiz/mcbtn1 frame=2 playing=1", "quiz/moveup2 frame=2 playing=1", "quiz/altaly visible=1"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// Questions 1-5 lose to 16, 6-10 to 17, 11-15 to 18. On 1-5 and on 15's `mcbtn4` the
// chosen answer lights before the loss screen, so the loss screen's control of that
// name (17 and 18 have one) stays dark; on 6-14 and on 15's `mcbtn2` and `mcbtn3` the
// loss screen comes first and its control lights.
TEST(AnswerRoads, AWrongAnswerShowsItsLossScreenInItsOrder) {
    const auto wrong = [](int q, const std::string& control, const char* screen,
                          std::vector<std::string> more) {
        std::vector<std::string> expected{"shell 7", std::string("quiz ") + screen, "no quiz/altaly",
                                          "quiz/moveup2 playing=0"};
        expected.insert(expected.end(), more.begin(), more.end());
        return Road{"question " + std::to_string(q) + ", " + control, kPage7 + climbTo(q) + "tick 200; click " + control,
                    expected};
    };
    const Road roads[] = {
        wrong(1, "mcbtn2", "16", {"no quiz/mcbtn2", "quiz/moveup2 frame=1"}),
        wrong(1, "mcbtn4", "16", {"no quiz/mcbtn4"}),
        wrong(2, "mcbtn3", "16", {"no quiz/mcbtn3", "quiz/moveup2 frame=25"}),
        wrong(5, "mcbtn4", "16", {"no quiz/mcbtn4", "quiz/moveup2 frame=350"}),
        wrong(6, "mcbtn2", "17", {"quiz/mcbtn2 frame=2 playing=1", "quiz/mcbtn3 frame=1 playing=0",
                                  "quiz/mcbtn4 frame=1 playing=0", "quiz/moveup2 frame=450"}),
        wrong(8, "mcbtn4", "17", {"quiz/mcbtn4 frame=2 playing=1", "quiz/mcbtn2 frame=1 playing=0"}),
        wrong(10, "mcbtn3", "17", {"quiz/mcbtn3 frame=2 playing=1"}),
        wrong(11, "mcbtn2", "18", {"quiz/mcbtn2 frame=2 playing=1", "quiz/moveup2 frame=950"}),
        wrong(14, "mcbtn4", "18", {"quiz/mcbtn4 frame=2 playing=1"}),
        wrong(15, "mcbtn2", "18", {"quiz/mcbtn2 frame=2 playing=1", "quiz/mcbtn3 frame=1 playing=0",
                                   "quiz/mcbtn4 frame=1 playing=0", "quiz/moveup2 frame=1350"}),
        wrong(15, "mcbtn3", "18", {"quiz/mcbtn3 frame=2 playing=1", "quiz/mcbtn2 frame=1 playing=0"}),
        wrong(15, "mcbtn4", "18", {"quiz/mcbtn4 frame=1 playing=0", "quiz/mcbtn2 frame=1 playing=0",
                                   "quiz/mcbtn3 frame=1 playing=0"}),
        {"a wrong answer after the right one still loses", kPage7 + "click mcbtn1; click mcbtn3",
         {"quiz 16", "no quiz/altaly"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// Next shows the next question with its own answers, Next hidden again; after
// questions 1-3 it holds the removal overlay on frame 1, after 4 on frame 2, and after
// 5-14 leaves it where the removal aid sent it.
TEST(AnswerRoads, NextShowsTheNextQuestionAndResetsTheOverlayOnTheFirstFour) {
    const auto next = [](int q, const std::string& before, std::vector<std::string> expected) {
        expected.push_back("quiz " + std::to_string(q + 1));
        expected.push_back("quiz/altaly visible=0 bound=0");
        return Road{"Next after question " + std::to_string(q) + (before.empty() ? "" : ", " + before),
                    kPage7 + climbTo(q) + before + "; " + rightOn(q) + "; click altaly", expected};
    };
    const Road roads[] = {
        next(1, "click hazf", {"quiz/hazfegaba33 frame=1 playing=0", "quiz/mcbtn11 frame=1 playing=0 bound=1",
                               "no quiz/mcbtn1"}),
        next(2, "click hazf", {"quiz/hazfegaba33 frame=1 playing=0"}),
        next(3, "click hazf; tick 20", {"quiz/hazfegaba33 frame=1 playing=0"}),
        next(4, "", {"quiz/hazfegaba33 frame=2 playing=0"}),
        next(4, "click hazf; tick 300", {"quiz/hazfegaba33 frame=2 playing=0"}),
        next(5, "click hazf", {"quiz/hazfegaba33 frame=202 playing=1"}),
        next(5, "click hazf; tick 300", {"quiz/hazfegaba33 frame=301 playing=0"}),
        next(9, "click hazf", {"quiz/hazfegaba33 frame=302 playing=1"}),
        next(13, "click hazf; tick 300", {"quiz/hazfegaba33 frame=201 playing=0"}),
        next(14, "click hazf; tick 300", {"quiz/hazfegaba33 frame=400 playing=0", "quiz/mcbtn1 frame=1 playing=0"}),
        next(14, "", {"quiz/hazfegaba33 frame=2 playing=0"}),  // where Next after 4 held it
        {"Next before a right answer is hidden and does nothing", kPage7 + "click altaly",
         {"quiz 1", "printed miss altaly"}},
        {"Next twice moves one question", kPage7 + "click mcbtn1; click altaly; click altaly",
         {"quiz 2", "printed miss altaly"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// The loss and win screens take no answer and no aid: nothing in the quiz is bound
// there, and clicks on every control they show change nothing.
TEST(AnswerRoads, LossAndWinScreensIgnoreClicks) {
    const std::string everyControl =
        "; tick 300; click mcbtn1; click mcbtn2; click mcbtn3; click mcbtn4; click gomhoor; click etessal; "
        "click hazf; click altaly; clickat 773 246; clickat 700 496; clickat 322 496";
    const std::vector<std::string> still{"panel 1", "advice 1", "bound quiz/", "quiz/gomhoor3 visible=0",
                                         "quiz/etessal2 visible=0", "quiz/hazf2 visible=0"};
    const auto ignores = [&](const std::string& name, const std::string& road, const std::string& screen,
                             std::vector<std::string> more) {
        more.insert(more.end(), still.begin(), still.end());
        more.push_back("quiz " + screen);
        more.push_back("shell 7");
        return Road{name, kPage7 + road + everyControl, more};
    };
    const Road roads[] = {
        ignores("loss screen 16", "click mcbtn2", "16",
                {"quiz/moveup2 frame=1 playing=0", "quiz/hazfegaba33 frame=1 playing=0"}),
        ignores("loss screen 17", climbTo(6) + "click mcbtn3", "17",
                {"quiz/moveup2 frame=450 playing=0", "quiz/mcbtn3 frame=18 playing=0",
                 "quiz/hazfegaba33 frame=2 playing=0"}),
        ignores("loss screen 18", climbTo(11) + "click mcbtn4", "18",
                {"quiz/moveup2 frame=950 playing=0", "quiz/mcbtn4 frame=18 playing=0",
                 "quiz/hazfegaba33 frame=2 playing=0"}),
        ignores("the win screen 19", climbTo(15) + "click mcbtn1", "19",
                {"quiz/moveup2 frame=1450 playing=0", "quiz/mcbtn1 frame=18 playing=0",
                 "quiz/festeval frame=48 playing=0", "quiz/hazfegaba33 frame=2 playing=0"}),
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
    // The way back still answers.
    probe.run("click back55");
    EXPECT_EQ(probe.screen(), "4");
}

}  // namespace
}  // namespace sullam::testing
