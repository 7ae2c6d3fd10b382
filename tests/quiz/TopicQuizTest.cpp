// The quiz engine on a quiz-shaped layout built in code, clicked through the display's
// own hit-testing: answers, the ladder and effects, Next and the overlay, the aids and
// the panels, the loss and win screens, and the rows that differ.

#include "display/Stage.h"
#include "quiz/QuestionSteps.h"
#include "quiz/TopicQuiz.h"
#include "tests/quiz/QuizPack.h"
#include "topics/TopicTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sullam::quiz {
namespace {

// Searches both topic lists in turn and returns the first table with that key. An unknown key
// throws, so a mistyped topic fails its test at setup.
const TopicTable& tableOf(std::string_view key) {
    for (auto list : {topics::listATopicTables(), topics::listBTopicTables()}) {
        for (const TopicTable& t : list) {
            if (t.topicKey == key) {
                return t;
            }
        }
    }
    throw std::logic_error("no table " + std::string(key));
}

// One quiz run: the pack, a stage over that pack and a started quiz on the stage's root. Members
// are built in declaration order and destroyed in reverse, so pack_ must stay ahead of stage_,
// which is constructed from it, and quiz_ must stay last, so that it goes before the stage and the
// bars_ it was given.
class QuizRun {
public:
    explicit QuizRun(std::string_view topic = "alhodawalelm") : stage_(pack_.set) {
        quiz_ = std::make_unique<TopicQuiz>(tableOf(topic), stage_.root(), *pack_.set.symbol("quiz"), bars_);
        quiz_->startQuiz();
    }

    // A click inside the visible control of that name; false when there is none.
    bool click(std::string_view name) {
        const display::Clip* control = find(name);
        if (control == nullptr) {
            return false;
        }
        // The click goes to a point, not to the control, so it passes through the stage's
        // hit-testing. True means that some clip took it; it doesn't prove that this control did
        // or that anything changed.
        const auto at = stage_.pointInside(*control);
        return at && stage_.click(*at) != nullptr;
    }
    void clickAll(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            // A failed click is recorded but doesn't stop the list. Names are looked up one at a
            // time, because a click can change the screen and with it the clips that exist.
            EXPECT_TRUE(click(name)) << "no visible " << name;
        }
    }
    // Right answers and Next from the question shown up to question q.
    void reach(int q) {
        // From question 1, reach(3) clicks mcbtn1 and altaly, then the table's question 2 control
        // and altaly again. A q at or below the current question clicks nothing.
        for (int i = quiz_->quizScreen(); i < q; ++i) {
            clickAll({i == 2 ? quiz_->table().question2Control : "mcbtn1", "altaly"});
        }
        // A failed ASSERT returns from reach() alone; the calling test goes on from whatever
        // screen is shown.
        ASSERT_EQ(quiz_->quizScreen(), q);
    }

    const display::Clip* find(std::string_view name) const { return findIn(stage_.root(), name); }
    // The clip of that name, which the test knows is there.
    const display::Clip& clip(std::string_view name) const {
        const display::Clip* found = find(name);
        if (found == nullptr) {
            throw std::runtime_error("no clip " + std::string(name));
        }
        return *found;
    }
    // 0 stands for no such clip, so expecting frame 1 or more also checks that the clip exists.
    int frame(std::string_view name) const {
        const display::Clip* clip = find(name);
        return clip ? clip->currentFrame() : 0;
    }
    // False for a missing clip as well as a hidden one; clip() or find() tells the two apart.
    bool shown(std::string_view name) const {
        const display::Clip* clip = find(name);
        return clip != nullptr && stage_.isShown(*clip);
    }
    int screen() const { return quiz_->quizScreen(); }
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            stage_.tick();
        }
    }
    int panel() const { return frame("algomhorrsh"); }
    int advice() const { return frame("faqretwasaia"); }
    // How many controls answer a click now.
    int boundControls() const { return countBound(stage_.root()); }

private:
    // Depth first, a clip before its children, so the first match wins where a name occurs twice.
    // Hidden clips are found too, which lets a test inspect altaly while it isn't shown.
    static const display::Clip* findIn(const display::Clip& clip, std::string_view name) {
        if (clip.instanceName() == name) {
            return &clip;
        }
        for (const auto& child : clip.children()) {
            if (const display::Clip* found = findIn(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Counts the clip itself and its whole subtree, hidden or not, so 0 means that nothing there
    // is bound.
    static int countBound(const display::Clip& clip) {
        int n = clip.isBound() ? 1 : 0;
        for (const auto& child : clip.children()) {
            n += countBound(*child);
        }
        return n;
    }

    testing::QuizPack pack_;
    panels::PollBarMarkups bars_;
    display::Stage stage_;
    std::unique_ptr<TopicQuiz> quiz_;
};

TEST(TopicQuiz, StartsOnQuestion1WithNextAndTheMarksHiddenAndTheHandOnItsControls) {
    QuizRun run;
    EXPECT_EQ(run.screen(), 1);
    EXPECT_FALSE(run.shown("altaly"));
    for (const char* mark : {"gomhoor3", "etessal2", "hazf2"}) {
        EXPECT_FALSE(run.shown(mark)) << mark;
    }
    for (const char* control : {"mcbtn1", "mcbtn2", "mcbtn3", "mcbtn4", "gomhoor", "etessal", "hazf"}) {
        EXPECT_TRUE(run.clip(control).hasHandCursor()) << control;
    }
    EXPECT_EQ(run.panel(), 1);
    EXPECT_EQ(run.advice(), 1);
    EXPECT_EQ(run.find("backgomhorr"), nullptr) << "the idle page has no close button to arm";
}

TEST(TopicQuiz, ARightAnswerPlaysTheLadderAndEffectsShowsNextAndStays) {
    QuizRun run;
    run.clickAll({"mcbtn1"});
    EXPECT_EQ(run.screen(), 1);
    EXPECT_EQ(run.frame("moveup2"), 2);
    EXPECT_TRUE(run.clip("moveup2").isPlaying());
    for (const char* clip : {"mcbtn1", "tasfeqrabee", "festeval"}) {
        EXPECT_EQ(run.frame(clip), 2) << clip;
    }
    EXPECT_EQ(run.frame("tasfeq"), 1) << "not this topic's applause";
    EXPECT_EQ(run.frame("trayagain"), 1);
    EXPECT_TRUE(run.shown("altaly"));

    run.clickAll({"mcbtn1"});  // again: its steps again, still on question 1
    EXPECT_EQ(run.screen(), 1);

    // The ladder has 24 frames to go from 2 to 26; 40 ticks leave it time to come to rest before
    // Next, and the last check shows that Next doesn't rewind it.
    run.tick(40);
    run.clickAll({"altaly"});
    EXPECT_EQ(run.screen(), 2);
    EXPECT_FALSE(run.shown("altaly"));
    EXPECT_EQ(run.frame("hazfegaba33"), 1);
    EXPECT_TRUE(run.clip("mcbtn11").hasHandCursor());
    EXPECT_EQ(run.frame("moveup2"), 26) << "the ladder is one object that rests on level 1";
}

TEST(TopicQuiz, WrongAnswersShowTheirLossScreenWithTheHighlightWhereItRuns) {
    struct Case {
        const char* name;
        int q;
        const char* control;
        int loss;
        // 2 means that the highlight ran after the screen changed and landed on the loss screen's
        // own control; 1 means that it ran first, on the question's control, and left the loss
        // screen's one untouched.
        int lossControlFrame;  // the loss screen's control of that name; 0: none there
    };
    const Case cases[] = {
        {"question 1 shows 16", 1, "mcbtn2", 16, 0},
        {"question 3 shows 16", 3, "mcbtn4", 16, 0},
        {"question 5 shows 16", 5, "mcbtn3", 16, 0},
        {"question 7 shows 17 and highlights there", 7, "mcbtn2", 17, 2},
        {"question 10 shows 17", 10, "mcbtn4", 17, 2},
        {"question 12 shows 18 and highlights there", 12, "mcbtn3", 18, 2},
        {"question 15 mcbtn2 shows 18 before its highlight", 15, "mcbtn2", 18, 2},
        {"question 15 mcbtn3 shows 18 before its highlight", 15, "mcbtn3", 18, 2},
        {"question 15 mcbtn4 highlights before 18", 15, "mcbtn4", 18, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuizRun run;
        run.reach(c.q);
        run.clickAll({c.control});
        EXPECT_EQ(run.screen(), c.loss);
        if (c.lossControlFrame != 0) {
            EXPECT_EQ(run.frame(c.control), c.lossControlFrame);
        } else {
            EXPECT_EQ(run.find(c.control), nullptr);
        }
    }
}

TEST(TopicQuiz, NextResetsTheOverlayAfterQuestions1To4AndLeavesItAfterwards) {
    struct Case {
        int q;
        int overlayAfterNext;
        bool playing;
    };
    // Question 4 is the odd one: Next leaves the overlay stopped on frame 2, not 1. After 5 and 9
    // it is still playing; no tick runs here, so 202 and 302 are the frames hazf sent it to.
    for (const Case c : {Case{1, 1, false}, Case{3, 1, false}, Case{4, 2, false}, Case{5, 202, true},
                         Case{9, 302, true}}) {
        SCOPED_TRACE("Next after question " + std::to_string(c.q));
        QuizRun run;
        run.reach(c.q);
        run.clickAll({"hazf", "mcbtn1"});
        // kRemovalVariants counts from 0, so question 5 reads entry 4. The overlay is read after
        // the right answer, so this also checks that answering leaves it where hazf put it.
        EXPECT_EQ(run.frame("hazfegaba33"), quiz::kRemovalVariants[static_cast<std::size_t>(c.q - 1)]);
        run.clickAll({"altaly"});
        EXPECT_EQ(run.frame("hazfegaba33"), c.overlayAfterNext);
        EXPECT_EQ(run.clip("hazfegaba33").isPlaying(), c.playing);
    }
}

TEST(TopicQuiz, AidsShowTheirPagesAndMarksAndThePanelKeepsItsPageUntilItsCloseButton) {
    QuizRun run;  // alhodawalelm: phone base 100
    run.reach(2);
    run.clickAll({"gomhoor"});
    // The audience page is one past the question number: 3 on question 2, and 14 on question 13
    // below.
    EXPECT_EQ(run.panel(), 3);
    EXPECT_TRUE(run.shown("gomhoor3"));
    EXPECT_FALSE(run.shown("etessal2"));
    run.clickAll({"etessal"});
    EXPECT_EQ(run.panel(), 101) << "the phone page replaces the audience page";
    run.clickAll({"mcbtn11", "altaly"});
    EXPECT_EQ(run.panel(), 101) << "kept across Next";
    EXPECT_TRUE(run.shown("gomhoor3")) << "a mark once shown stays shown";
    run.clickAll({"backgomhorr"});
    EXPECT_EQ(run.panel(), 1);
    EXPECT_FALSE(run.click("backgomhorr"));

    run.reach(12);
    run.clickAll({"hazf"});
    EXPECT_EQ(run.panel(), 51);
    EXPECT_EQ(run.frame("hazfegaba33"), 302);
    EXPECT_TRUE(run.shown("hazf2"));
    run.clickAll({"mcbtn1", "altaly", "etessal"});
    // Phone pages don't follow the question number at a fixed distance: over the base of 100 the
    // offset is 1 on question 2 but 13 on question 13.
    EXPECT_EQ(run.panel(), 113);
    // gomhoor comes before the wrong answer, so its page and not the phone's is open when the
    // screen changes.
    run.clickAll({"gomhoor", "mcbtn2"});
    EXPECT_EQ(run.screen(), 18);
    EXPECT_EQ(run.panel(), 14) << "the page stays onto the loss screen";
    run.clickAll({"backgomhorr"});
    EXPECT_EQ(run.panel(), 1);
}

TEST(TopicQuiz, TheLastRightAnswerShowsTheWinScreenFirstThenPlaysOnIt) {
    QuizRun run;
    run.reach(15);
    EXPECT_EQ(run.clip("altaly").isBound(), false) << "question 15 binds no Next";
    run.clickAll({"mcbtn1"});
    EXPECT_EQ(run.screen(), 19);
    EXPECT_EQ(run.frame("moveup2"), 1427);
    // Had the highlight run before the screen change, this clip would still be on frame 1, as in
    // the mcbtn4 case of question 15 above.
    EXPECT_EQ(run.frame("mcbtn1"), 2) << "the win screen's own mcbtn1";
    EXPECT_EQ(run.frame("festeval"), 2);
    EXPECT_EQ(run.find("altaly"), nullptr);
}

TEST(TopicQuiz, LossAndWinScreensBindNothingButAnOpenPanelsCloseButton) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "loss");
        QuizRun run;
        run.reach(win ? 15 : 8);
        run.clickAll({win ? "mcbtn1" : "mcbtn3"});
        EXPECT_EQ(run.boundControls(), 0);
        for (const char* control : {"mcbtn1", "mcbtn2", "gomhoor", "etessal", "hazf"}) {
            // The result isn't checked, since a name may have no clip on the end screen; what
            // counts is that the screen and the panel stay as they were.
            run.click(control);
        }
        EXPECT_EQ(run.screen(), win ? 19 : 17);
        EXPECT_EQ(run.panel(), 1);
    }
}

TEST(TopicQuiz, KarmwmoroaaHasItsOwnApplauseAndTheAdviceButtonOnQuestion1) {
    QuizRun run("karmwmoroaa");
    EXPECT_EQ(run.find("tasfeqrabee"), nullptr);
    run.clickAll({"wasaiaaa"});
    EXPECT_EQ(run.advice(), 2);
    EXPECT_EQ(run.screen(), 1);
    EXPECT_FALSE(run.shown("altaly"));
    EXPECT_EQ(run.panel(), 1) << "the advice moves nothing else";
    // A second click on wasaiaaa leaves the advice open: the button doesn't toggle.
    run.clickAll({"wasaiaaa", "gomhoor"});
    EXPECT_EQ(run.advice(), 2);
    EXPECT_EQ(run.panel(), 2);
    run.clickAll({"mc_hzf1"});  // bound to nothing
    EXPECT_EQ(run.advice(), 2);
    EXPECT_EQ(run.screen(), 1);

    run.clickAll({"mcbtn1"});
    EXPECT_EQ(run.frame("tasfeq"), 2);
    run.clickAll({"altaly"});
    EXPECT_EQ(run.advice(), 2) << "kept across Next";
    run.clickAll({"backwasaia"});
    EXPECT_EQ(run.advice(), 1);
    EXPECT_EQ(run.panel(), 2) << "the panels close apart";
    run.clickAll({"backgomhorr"});
    EXPECT_EQ(run.panel(), 1);
}

TEST(TopicQuiz, OtherTopicsHaveNoAdviceButton) {
    QuizRun run("manllraeia");
    EXPECT_EQ(run.find("wasaiaaa"), nullptr);
    EXPECT_EQ(run.find("mc_hzf1"), nullptr);
    run.clickAll({"mcbtn1"});
    EXPECT_EQ(run.frame("tasfeqrabee"), 2);
    EXPECT_EQ(run.frame("tasfeq"), 1);
}

TEST(TopicQuiz, WithoutAFifthControlQuestion2IsAnsweredOnMcbtn1) {
    for (const char* topic : {"alnahall", "omalaseerrra"}) {
        SCOPED_TRACE(topic);
        QuizRun run(topic);
        run.reach(2);
        EXPECT_EQ(run.find("mcbtn11"), nullptr);
        EXPECT_TRUE(run.clip("mcbtn1").hasHandCursor());
        run.clickAll({"mcbtn1"});
        EXPECT_EQ(run.frame("moveup2"), 127);
        EXPECT_TRUE(run.shown("altaly"));
        // The wrong answers still count after the right one until Next is clicked, so this loses.
        run.clickAll({"mcbtn2"});
        EXPECT_EQ(run.screen(), 16);
    }
}

}  // namespace
}  // namespace sullam::quiz
