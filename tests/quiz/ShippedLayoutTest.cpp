// The shipped quiz layout, checked for every topic and question as the player meets it:
// the removal overlay covers two wrong answers and never the right one, four answer
// controls stand on every question, and every text shows its topic's own words.

#include "app/Game.h"
#include "quiz/QuestionSteps.h"
#include "quiz/TopicQuiz.h"
#include "topics/TopicTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sullam::app {
namespace {

// A rectangle on the stage with its edges included. It needs left <= right and top <= bottom, or
// contains() would reject every point.
struct Box {
    double left, top, right, bottom;
    bool contains(display::Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The stage boxes of a clip's shown leaves of art.
void leafBoxes(const display::Stage& stage, const display::Clip& clip, std::vector<Box>& out) {
    // A hidden clip ends the walk here, so its children are left out with it.
    if (!clip.isVisible()) {
        return;
    }
    if (const pack::Art* art = clip.art()) {
        // Art of another kind leaves the width at 0 and adds no box.
        double w = 0, h = 0;
        if (const auto* svg = std::get_if<pack::SvgArt>(art)) {
            w = svg->w, h = svg->h;
        } else if (const auto* shape = std::get_if<pack::ShapeArt>(art)) {
            w = shape->w, h = shape->h;
        }
        // A clip at half opacity or less does not count as covering anything. This is the clip's
        // own alpha, not combined with its parents'.
        if (w > 0 && clip.localTransform().alpha > 0.5) {
            const display::Affine world = stage.worldTransform(clip);
            const display::Point a = world.apply({0, 0}), b = world.apply({w, h});
            // A mirrored clip swaps its corners: with a 40 wide shape flipped at x 100, a.x is 100
            // and b.x is 60, and min and max put left at 60 again.
            out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    }
    for (const auto& child : clip.children()) {
        leafBoxes(stage, *child, out);
    }
}

// The middle of the rectangle around all of the control's shown art, or the control's own origin
// when it shows none.
display::Point centre(const display::Stage& stage, const display::Clip& control) {
    std::vector<Box> boxes;
    leafBoxes(stage, control, boxes);
    if (boxes.empty()) {
        return stage.worldTransform(control).apply({0, 0});
    }
    // Starts from a real box, since an all-zero one would stretch the result to the stage's
    // corner. Boxes from 10 to 30 and from 50 to 90 join to 10 to 90, with the middle at 50.
    Box all = boxes.front();
    for (const Box& b : boxes) {
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    }
    return {(all.left + all.right) / 2, (all.top + all.bottom) / 2};
}

std::optional<std::string> anyFont(const std::string& family) { return family; }

// Loads and starts the shipped game once for each test, then lets the test walk through the topics
// in that one game.
class ShippedLayout : public ::testing::Test {
protected:
    ShippedLayout() : loaded_(Game::load(SULLAM_CONTENT_DIR, anyFont, nullptr)) {
        // A failed load leaves game empty. The tests assert on it first and print the report,
        // because enter() and stage() use it unchecked.
        if (loaded_.game) {
            loaded_.game->start();
        }
    }
    // Goes to the topic's page and returns the quiz hosted there, or null if what is hosted is not
    // a TopicQuiz.
    quiz::TopicQuiz* enter(const quiz::TopicTable& table) {
        loaded_.game->shell().enterScreen(table.shellScreen);
        return dynamic_cast<quiz::TopicQuiz*>(loaded_.game->shell().hostedQuiz());
    }
    display::Stage& stage() { return loaded_.game->stage(); }
    // Looks the clip up afresh on each call, so no pointer is carried over a change of screen.
    // Gives null when the quiz or the name is not there.
    display::Clip* inQuiz(std::string_view name) {
        display::Clip* quiz = stage().root().find("quiz");
        return quiz != nullptr ? quiz->find(name) : nullptr;
    }
    std::vector<quiz::TopicTable> allTables() const {
        std::vector<quiz::TopicTable> all(topics::listATopicTables().begin(), topics::listATopicTables().end());
        all.insert(all.end(), topics::listBTopicTables().begin(), topics::listBTopicTables().end());
        return all;
    }
    Game::Loaded loaded_;
};

TEST_F(ShippedLayout, TheRemovalOverlayCoversTwoWrongAnswersAndNeverTheRightOne) {
    ASSERT_TRUE(loaded_.game) << loaded_.report;
    for (const quiz::TopicTable& table : allTables()) {
        SCOPED_TRACE(std::string(table.topicKey));
        quiz::TopicQuiz* quiz = enter(table);
        ASSERT_NE(quiz, nullptr);
        for (const quiz::QuestionStep& s : table.steps) {
            SCOPED_TRACE("question " + std::to_string(s.number));
            quiz->showQuizScreen(s.number);
            // Fetched after the screen change, so that it belongs to the question now on show.
            display::Clip* overlay = inQuiz("hazfegaba33");
            ASSERT_NE(overlay, nullptr);
            overlay->playFrom(s.removalVariant);
            for (int i = 0; i < stage().fps(); ++i) {  // a second in: the marks are up
                stage().tick();
            }
            std::vector<Box> covered;
            leafBoxes(stage(), *overlay, covered);
            // A control counts as covered when its centre lies within one of the overlay's boxes;
            // a mark that merely touches its edge does not count.
            auto isCovered = [&](std::string_view name) {
                const display::Clip* control = inQuiz(name);
                EXPECT_NE(control, nullptr) << name;
                const display::Point c = control ? centre(stage(), *control) : display::Point{};
                return std::any_of(covered.begin(), covered.end(), [&](const Box& b) { return b.contains(c); });
            };
            EXPECT_FALSE(isCovered(s.rightControl));
            int wrongCovered = 0;
            for (const std::string_view wrong : s.wrongControls) {
                wrongCovered += isCovered(wrong) ? 1 : 0;
            }
            // Exactly two: one would leave three answers open, and three would give the right one
            // away.
            EXPECT_EQ(wrongCovered, 2);
        }
    }
}

TEST_F(ShippedLayout, EveryQuestionShowsFourAnswerControlsAndItsTopicsOwnWords) {
    ASSERT_TRUE(loaded_.game) << loaded_.report;
    for (const quiz::TopicTable& table : allTables()) {
        SCOPED_TRACE(std::string(table.topicKey));
        quiz::TopicQuiz* quiz = enter(table);
        ASSERT_NE(quiz, nullptr);
        const pack::TopicTexts* texts = loaded_.game->content().topic(table.topicKey);
        ASSERT_NE(texts, nullptr);
        // Must hold before the loop, which takes each question's words by its number.
        ASSERT_EQ(texts->questions.size(), 15u);
        for (const quiz::QuestionStep& s : table.steps) {
            SCOPED_TRACE("question " + std::to_string(s.number));
            quiz->showQuizScreen(s.number);
            int answers = 0;
            // Five names for four controls: question 2 has mcbtn11 or mcbtn1 depending on the
            // topic, and the other questions have mcbtn1.
            for (const char* name : {"mcbtn1", "mcbtn11", "mcbtn2", "mcbtn3", "mcbtn4"}) {
                answers += inQuiz(name) != nullptr ? 1 : 0;
            }
            EXPECT_EQ(answers, 4);
            // Each of the question's words stands somewhere on its screen.
            const pack::QuestionText& q = texts->questions[static_cast<std::size_t>(s.number - 1)];
            std::vector<const std::string*> shown;
            // A depth-first walk with its own stack over the whole quiz. It keeps pointers to the
            // texts, which is sound because nothing ticks or changes screen until they have been
            // compared.
            std::vector<const display::Clip*> pending{stage().root().find("quiz")};
            while (!pending.empty()) {
                const display::Clip* clip = pending.back();
                pending.pop_back();
                shown.push_back(&clip->text());
                for (const auto& child : clip->children()) {
                    pending.push_back(child.get());
                }
            }
            for (const std::string* words : {&q.question, &q.answers[0], &q.answers[1], &q.answers[2], &q.answers[3]}) {
                // The whole string must match, so a shortened or joined text fails, and so does
                // another topic's wording.
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string* t) { return *t == *words; }))
                    << *words;
            }
        }
    }
}

}  // namespace
}  // namespace sullam::app
