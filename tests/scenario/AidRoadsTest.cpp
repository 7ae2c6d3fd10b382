// The aids and their panels on the shipped content, through the driver: the page that
// each aid shows on each question, the used marks, the close buttons, the poll bars of
// the audience's vote, and the advice panel of `karmwmoroaa`.

#include "tests/scenario/Roads.h"

namespace sullam::testing {
namespace {

// Each aid on each question of `karmwmoroaa` (page 6, phone block from 60): the
// audience's vote at q + 1, the phone at base + q - 1 up to question 12 and base + q
// after it, the removal at q + 39 with the overlay playing from its question's frame.
TEST(AidRoads, EachAidShowsItsPageOnEachQuestion) {
    // Expected pages are written out as numbers, not computed from the rule above. The two blocks
    // part at question 13: the audience goes on from 13 to 14, while the phone jumps from 71 to
    // 73, because page 60 + 12 = 72 belongs to no question.
    const struct {
        int question, audience, phone, removal, overlay;
    } rows[] = {
        {1, 2, 60, 40, 2},     {2, 3, 61, 41, 101},   {3, 4, 62, 42, 2},     {4, 5, 63, 43, 2},
        {5, 6, 64, 44, 202},   {6, 7, 65, 45, 2},     {7, 8, 66, 46, 2},     {8, 9, 67, 47, 101},
        {9, 10, 68, 48, 302},  {10, 11, 69, 49, 202}, {11, 12, 70, 50, 202}, {12, 13, 71, 51, 302},
        {13, 14, 73, 52, 101}, {14, 15, 74, 53, 302}, {15, 16, 75, 54, 2},
    };
    std::vector<Road> roads;
    // Each question gives three roads, one per aid, and all 45 run in one session. The audience
    // road of question 2 expects the phone and removal marks hidden although the roads of question
    // 1 took both aids, so each road has to begin from a fresh quiz.
    for (const auto& r : rows) {
        const std::string q = std::to_string(r.question);
        // The climb is joined directly to the next command, so what `climbTo` returns has to bring
        // its own separator at the end.
        const std::string climb = "screen 6; " + climbTo(r.question);
        // The two marks expected hidden show that taking one aid does not mark the others. The
        // close button must be bound as well as visible, since a page that could not be closed
        // would otherwise pass.
        roads.push_back({"the audience on question " + q, climb + "click gomhoor",
                         {"quiz " + q, "panel " + std::to_string(r.audience), "quiz/gomhoor3 visible=1",
                          "quiz/etessal2 visible=0", "quiz/hazf2 visible=0",
                          "quiz/algomhorrsh/backgomhorr visible=1 bound=1"}});
        roads.push_back({"the phone on question " + q, climb + "click etessal",
                         {"quiz " + q, "panel " + std::to_string(r.phone), "quiz/etessal2 visible=1",
                          "quiz/gomhoor3 visible=0", "quiz/algomhorrsh/backgomhorr bound=1"}});
        // No tick follows the click, so the overlay must still stand on the very frame it was sent
        // to and be playing: on question 2, frame 101, not 102.
        roads.push_back({"the removal on question " + q, climb + "click hazf",
                         {"quiz " + q, "panel " + std::to_string(r.removal), "quiz/hazf2 visible=1",
                          "quiz/hazfegaba33 frame=" + std::to_string(r.overlay) + " playing=1",
                          "quiz/algomhorrsh/backgomhorr bound=1"}});
    }
    ProbeSession probe;
    // A failed ASSERT leaves the test at once, so no road runs against a driver that did not start
    // and the log shows one failure instead of one for each road.
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// A used mark shows once its aid is taken and stays for the whole quiz: across Next,
// onto the loss and win screens, and when the aid is taken again.
TEST(AidRoads, UsedMarksStayForTheWholeQuiz) {
    // The second use of an aid must show the page of the question now on screen, not the page it
    // showed first. On page 7 the phone block starts at 80, so a call on question 2 gives 81; the
    // removal on question 5 gives 5 + 39 = 44 and sends the overlay to 202. The first road also
    // checks that the audience button stays bound after use, so an aid can be taken again on the
    // same question.
    const Road roads[] = {
        {"the audience twice on one question", "screen 7; click gomhoor; tick 50; click gomhoor",
         {"quiz 1", "panel 2", "quiz/gomhoor3 visible=1", "quiz/gomhoor visible=1 bound=1"}},
        {"the audience on question 1 and again on 3", "screen 7; click gomhoor; " + climbTo(3) + "click gomhoor",
         {"quiz 3", "panel 4", "quiz/gomhoor3 visible=1"}},
        {"the phone on question 1 and again on 2", "screen 7; click etessal; click mcbtn1; click altaly; click etessal",
         {"quiz 2", "panel 81", "quiz/etessal2 visible=1"}},
        {"the removal on 4 and again on 5", "screen 7; " + climbTo(4) + "click hazf; click mcbtn1; click altaly; click hazf",
         {"quiz 5", "panel 44", "quiz/hazf2 visible=1", "quiz/hazfegaba33 frame=202 playing=1"}},
        {"all three marks across Next", "screen 7; click gomhoor; click etessal; click hazf; click mcbtn1; click altaly",
         {"quiz 2", "quiz/gomhoor3 visible=1", "quiz/etessal2 visible=1", "quiz/hazf2 visible=1"}},
        {"marks taken on 1 are there on 15", "screen 7; click etessal; click hazf; " + climbTo(15),
         {"quiz 15", "quiz/gomhoor3 visible=0", "quiz/etessal2 visible=1", "quiz/hazf2 visible=1"}},
        {"marks on a loss screen", "screen 7; click gomhoor; click hazf; click mcbtn2",
         {"quiz 16", "quiz/gomhoor3 visible=1", "quiz/etessal2 visible=0", "quiz/hazf2 visible=1"}},
        {"marks on the win screen", "screen 7; click etessal; " + climbTo(15) + "click mcbtn1",
         {"quiz 19", "quiz/etessal2 visible=1", "quiz/gomhoor3 visible=0"}},
        {"no mark before its aid", "screen 7; " + climbTo(9),
         {"quiz 9", "quiz/gomhoor3 visible=0", "quiz/etessal2 visible=0", "quiz/hazf2 visible=0"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// The lifeline result panel shows a page until its close button; the close button
// stands and answers on result pages only, so a panel not yet opened ignores a click
// where it would be (700, 496), as does a panel just closed.
TEST(AidRoads, TheLifelinePanelStaysUntilItsCloseButton) {
    // `panel 1` is the closed state. A click by name on a button that is absent prints a miss,
    // while `clickat` sends a raw point, so both are tried on the closed panel. `bound quiz/`
    // lists what may be bound under that prefix, and with nothing after it nothing may be: on the
    // loss and win screens the close button is the one control left, and closing the panel leaves
    // none. A page keeps the number of the question that opened it, so the audience page of
    // question 15, 16, still shows on win screen 19.
    const Road roads[] = {
        {"a fresh panel ignores its close button", "screen 7; click backgomhorr; clickat 700 496",
         {"printed miss backgomhorr", "panel 1", "no quiz/algomhorrsh/backgomhorr", "quiz 1",
          "quiz/moveup2 frame=1 playing=0"}},
        {"several aids, then one close", "screen 7; click gomhoor; click etessal; click hazf; click backgomhorr",
         {"panel 1", "no quiz/algomhorrsh/backgomhorr", "no quiz/algomhorrsh/pol1", "quiz/gomhoor3 visible=1",
          "quiz/etessal2 visible=1", "quiz/hazf2 visible=1"}},
        {"the last aid's page shows", "screen 7; click hazf; click gomhoor; click etessal",
         {"panel 80", "quiz/algomhorrsh/backgomhorr bound=1"}},
        {"a closed panel ignores its close button", "screen 7; click gomhoor; click backgomhorr; clickat 700 496",
         {"panel 1", "no quiz/algomhorrsh/backgomhorr"}},
        {"closed by a click at its place", "screen 7; click etessal; clickat 700 496", {"panel 1"}},
        {"opened again after closing", "screen 7; click gomhoor; click backgomhorr; click hazf",
         {"panel 40", "quiz/algomhorrsh/backgomhorr bound=1"}},
        {"a page kept across Next", "screen 7; click etessal; click mcbtn1; click altaly",
         {"quiz 2", "panel 80", "quiz/algomhorrsh/backgomhorr visible=1 bound=1"}},
        {"a page kept across Next and onto a loss screen",
         "screen 7; click etessal; click mcbtn1; click altaly; click mcbtn2",
         {"quiz 16", "panel 80", "bound quiz/ quiz/algomhorrsh/backgomhorr"}},
        {"closed on the loss screen", "screen 7; click gomhoor; " + climbTo(7) + "click mcbtn4; click backgomhorr",
         {"quiz 17", "panel 1", "bound quiz/"}},
        {"a page kept onto the win screen", "screen 7; " + climbTo(15) + "click gomhoor; click mcbtn1",
         {"quiz 19", "panel 16", "bound quiz/ quiz/algomhorrsh/backgomhorr"}},
        {"closed on the win screen", "screen 7; " + climbTo(15) + "click hazf; click mcbtn1; click backgomhorr",
         {"quiz 19", "panel 1", "bound quiz/"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// `karmwmoroaa` alone has the advice button, on question 1, and the `tasfeq`
// applause; its two ornaments are controls that nothing binds.
TEST(AidRoads, KarmwmoroaaHasItsAdviceApplauseAndInertOrnaments) {
    // The advice panel has two states, 1 closed and 2 open. Its button goes away after question 1,
    // but a panel already open stays open, with its close button bound, across Next and onto a
    // loss screen. The ornament roads read the answer, the ladder, the overlay and a mark at rest,
    // because a click that leaked through to another control would move one of them. On question 9
    // the hidden Next button shows that no right answer was registered. The last road uses another
    // topic, where the same names must miss.
    const Road roads[] = {
        {"the advice button on question 1", "screen 6",
         {"quiz/wasaiaaa visible=1 hand=1 bound=1", "advice 1", "no quiz/faqretwasaia/backwasaia"}},
        {"the advice", "screen 6; click wasaiaaa",
         {"advice 2", "panel 1", "quiz/faqretwasaia/backwasaia visible=1 bound=1", "quiz 1"}},
        {"the advice closed", "screen 6; click wasaiaaa; click backwasaia",
         {"advice 1", "no quiz/faqretwasaia/backwasaia", "quiz/wasaiaaa bound=1"}},
        {"no advice button after question 1", "screen 6; click mcbtn1; click altaly; click wasaiaaa",
         {"quiz 2", "printed miss wasaiaaa", "no quiz/wasaiaaa", "advice 1"}},
        {"the advice kept across Next", "screen 6; click wasaiaaa; click mcbtn1; click altaly",
         {"quiz 2", "advice 2", "quiz/faqretwasaia/backwasaia bound=1"}},
        {"the advice kept onto a loss screen", "screen 6; click wasaiaaa; click mcbtn3",
         {"quiz 16", "advice 2", "bound quiz/ quiz/faqretwasaia/backwasaia"}},
        {"the applause of a right answer", "screen 6; click mcbtn1",
         {"quiz/tasfeq frame=2 playing=1", "no quiz/tasfeqrabee", "quiz/festeval frame=2 playing=1"}},
        {"the applause of the win", "screen 6; " + climbTo(15) + "click mcbtn1",
         {"quiz 19", "quiz/tasfeq frame=2 playing=1"}},
        {"the ornaments take clicks and do nothing", "screen 6; click mc_hzf1; click mc_hzf2",
         {"quiz 1", "panel 1", "advice 1", "quiz/mc_hzf1 visible=1 bound=0", "quiz/mc_hzf2 visible=1 bound=0",
          "quiz/mcbtn1 frame=1 playing=0", "quiz/moveup2 frame=1 playing=0", "quiz/hazfegaba33 frame=1 playing=0",
          "quiz/gomhoor3 visible=0"}},
        {"the ornaments on question 9 too", "screen 6; " + climbTo(9) + "click mc_hzf1; click mc_hzf2",
         {"quiz 9", "quiz/mc_hzf1 bound=0", "quiz/altaly visible=0"}},
        {"another topic has neither advice nor ornaments", "screen 8; click wasaiaaa; click mc_hzf1",
         {"printed miss wasaiaaa", "printed miss mc_hzf1", "no quiz/wasaiaaa", "no quiz/mc_hzf2", "advice 1"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// The two panels are independent: each opens and closes by its own buttons alone.
TEST(AidRoads, TheTwoPanelsOpenAndCloseApart) {
    // The advice is opened first and the aid second, so the roads built on this string also show
    // that opening the lifeline panel does not close the advice.
    const std::string both = "screen 6; click wasaiaaa; click gomhoor";
    // Each panel is read under its own path prefix, so a close button bound in the wrong panel
    // would fail. The aid roads end on page 60, the phone page of question 1: the last aid taken
    // decides the page, and opening the advice does not change it. The two points of the last road
    // lie on the same height, 322 for the advice and 700 for the lifeline, so a mix-up of the two
    // buttons would show.
    const Road roads[] = {
        {"both open", both,
         {"advice 2", "panel 2",
          "bound quiz/faqretwasaia/ quiz/faqretwasaia/backwasaia",
          "bound quiz/algomhorrsh/ quiz/algomhorrsh/backgomhorr"}},
        {"the advice closed first", both + "; click backwasaia",
         {"advice 1", "panel 2", "quiz/algomhorrsh/backgomhorr bound=1", "no quiz/faqretwasaia/backwasaia"}},
        {"the lifeline closed first", both + "; click backgomhorr",
         {"advice 2", "panel 1", "quiz/faqretwasaia/backwasaia bound=1", "no quiz/algomhorrsh/backgomhorr"}},
        {"both closed", both + "; click backgomhorr; click backwasaia", {"advice 1", "panel 1"}},
        {"an aid leaves the advice", "screen 6; click wasaiaaa; click hazf; click etessal",
         {"advice 2", "panel 60"}},
        {"the advice leaves the lifeline's page", "screen 6; click etessal; click wasaiaaa",
         {"advice 2", "panel 60"}},
        {"closed by clicks at their places", both + "; clickat 322 496; clickat 700 496", {"advice 1", "panel 1"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

// The audience's bars grow from frame 1, one frame a tick, and stop on their hold
// frames (pol1 on 100, pol3 on 101); each shows its label on its hold frame alone.
// Every page of the vote has one tall bar (pol1) and three short ones (pol3).
TEST(AidRoads, PollBarsGrowAndShowTheirLabelsOnTheirHoldFrames) {
    // After n ticks a bar stands on frame n + 1 until its hold frame. The rows sit on both sides
    // of each stop: at 99 ticks both kinds are on frame 100, but pol1 has stopped with its label
    // while pol3 still plays; one tick later pol3 stops on 101 and its three labels appear. The
    // row of 5000 ticks shows that a held bar neither loops nor runs on.
    const struct {
        int ticks;
        int pol1Frame, pol3Frame;
        bool pol1Playing, pol3Playing;
        std::size_t pol1Labels, pol3Labels;
    } rows[] = {
        {0, 1, 1, true, true, 0, 0},          {1, 2, 2, true, true, 0, 0},
        {50, 51, 51, true, true, 0, 0},       {98, 99, 99, true, true, 0, 0},
        {99, 100, 100, false, true, 1, 0},    {100, 100, 101, false, false, 1, 3},
        {5000, 100, 101, false, false, 1, 3},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    // The empty string stands for question 1, which needs no climb. The later two show that the
    // bars run the same way on other pages of the vote.
    for (const std::string& toQuestion : {std::string(), climbTo(6), climbTo(13)}) {
        for (const auto& r : rows) {
            // Adds the road and the tick count to each failure inside this block, because the same
            // expectations run for 21 combinations and would otherwise look alike in the log.
            SCOPED_TRACE(toQuestion + " then " + std::to_string(r.ticks) + " ticks");
            // Each row replays its road from the topic page, so its ticks count from a newly
            // opened vote and do not add to those of the row before.
            probe.road("screen 9; " + toQuestion + "click gomhoor; tick " + std::to_string(r.ticks));
            const ProbeState state = probe.state();
            const std::vector<NodeState> pol1 = state.at("quiz/algomhorrsh/pol1");
            // The three short bars share one path, so a lookup by path returns a list of nodes and
            // not a single one.
            const std::vector<NodeState> pol3 = state.at("quiz/algomhorrsh/pol3");
            // The sizes are asserted before the loops, since a loop over an empty list would check
            // nothing and pass.
            ASSERT_EQ(pol1.size(), 1u);
            ASSERT_EQ(pol3.size(), 3u);
            for (const NodeState& bar : pol1) {
                EXPECT_EQ(bar.frame, r.pol1Frame);
                EXPECT_EQ(bar.playing, r.pol1Playing);
            }
            for (const NodeState& bar : pol3) {
                EXPECT_EQ(bar.frame, r.pol3Frame);
                EXPECT_EQ(bar.playing, r.pol3Playing);
            }
            // A label that is not on pol1 must be on pol3, so a label on another node fails the
            // path check. The texts add up to the whole vote: 85 + 3 * 5 = 100.
            std::size_t pol1Labels = 0, pol3Labels = 0;
            for (const LabelLine& label : state.labels) {
                if (label.path == "quiz/algomhorrsh/pol1") {
                    EXPECT_EQ(label.text, "85%");
                    ++pol1Labels;
                } else {
                    EXPECT_EQ(label.path, "quiz/algomhorrsh/pol3");
                    EXPECT_EQ(label.text, "5%");
                    ++pol3Labels;
                }
            }
            // The loop judges the labels that are present; these totals catch the ones that are
            // missing or come too early.
            EXPECT_EQ(pol1Labels, r.pol1Labels);
            EXPECT_EQ(pol3Labels, r.pol3Labels);
        }
    }
}

// A vote belongs to the question it was asked on: it stays as it stands until the panel closes or
// an aid is taken, and a new vote begins its bars again from frame 1 with no labels.
TEST(AidRoads, ASecondAudienceOnALaterQuestionRestartsTheBars) {
    // 150 ticks are past both holds, reached after 99 and 100 ticks, so the first vote stands
    // complete with its four labels before each road goes on.
    const std::string shown = "screen 9; click gomhoor; tick 150";
    // After Next, panel 2 is still the vote of question 1; the new vote turns it to 3. At 99 ticks
    // the new vote has one label, as pol1 is held and pol3 is still growing on 100. The phone road
    // replaces the bars with another page in between, and 30 ticks after the new vote pol1 is on
    // 31, so nothing of the old growth is carried over.
    const Road roads[] = {
        {"the first vote stands", shown, {"panel 2", "labels 4", "quiz/algomhorrsh/pol1 frame=100 playing=0"}},
        {"the vote kept across Next", shown + "; click mcbtn1; click altaly",
         {"quiz 2", "panel 2", "labels 4", "quiz/algomhorrsh/pol3 frame=101"}},
        {"the vote of question 2 starts from frame 1", shown + "; click mcbtn1; click altaly; click gomhoor",
         {"quiz 2", "panel 3", "labels 0", "quiz/algomhorrsh/pol1 frame=1 playing=1",
          "quiz/algomhorrsh/pol3 frame=1 playing=1"}},
        {"and grows to its own hold frames", shown + "; click mcbtn1; click altaly; click gomhoor; tick 99",
         {"panel 3", "labels 1", "label quiz/algomhorrsh/pol1 85%", "quiz/algomhorrsh/pol3 frame=100 playing=1"}},
        {"a phone call in between", shown + "; click etessal; click mcbtn1; click altaly; click gomhoor; tick 30",
         {"panel 3", "labels 0", "quiz/algomhorrsh/pol1 frame=31"}},
        {"closing takes the bars and labels away", shown + "; click backgomhorr",
         {"panel 1", "labels 0", "no quiz/algomhorrsh/pol1", "no quiz/algomhorrsh/pol3"}},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    checkRoads(probe, roads);
}

}  // namespace
}  // namespace sullam::testing
