// The fifteen question steps as one table of expected rows, for two phone bases and
// both controls of question 2's right answer; and the topic tables that use them.

#include "quiz/QuestionSteps.h"
#include "quiz/WrongAnswerOrder.h"
#include "topics/TopicTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sullam::quiz {
namespace {

// The expected values of one step. phoneOffset is added to the topic's phone base, so its 0 on
// question 1 is a real offset; in next and reset a 0 stands for an empty optional.
struct Row {
    int q, loss, ladder, audience, phoneOffset, removal, variant, next, reset;  // 0: none
};

// The rows follow patterns with exceptions. The loss screen changes after questions 5 and 10. The
// ladder starts at 100 * (q - 1) + 27, so question 3 has 227, but question 1 has 2. The audience
// page is q + 1 and the removal page q + 39. The phone offset is q - 1 up to question 12 and q
// from 13 on, which skips 12. Only questions 1 to 4 reset the next overlay, and question 15 has no
// next screen.
constexpr Row kExpected[] = {
    {1, 16, 2, 2, 0, 40, 2, 2, 1},        {2, 16, 127, 3, 1, 41, 101, 3, 1},
    {3, 16, 227, 4, 2, 42, 2, 4, 1},      {4, 16, 327, 5, 3, 43, 2, 5, 2},
    {5, 16, 427, 6, 4, 44, 202, 6, 0},    {6, 17, 527, 7, 5, 45, 2, 7, 0},
    {7, 17, 627, 8, 6, 46, 2, 8, 0},      {8, 17, 727, 9, 7, 47, 101, 9, 0},
    {9, 17, 827, 10, 8, 48, 302, 10, 0},  {10, 17, 927, 11, 9, 49, 202, 11, 0},
    {11, 18, 1027, 12, 10, 50, 202, 12, 0}, {12, 18, 1127, 13, 11, 51, 302, 13, 0},
    {13, 18, 1227, 14, 13, 52, 101, 14, 0}, {14, 18, 1327, 15, 14, 53, 302, 15, 0},
    {15, 18, 1427, 16, 15, 54, 2, 0, 0},
};

// The same fifteen rows are checked against each pair of base and control, so a value that wrongly
// depended on the topic would fail for one pair and pass for another.
TEST(StandardSteps, AreTheSameForEveryTopicButThePhonePagesAndQuestion2sControl) {
    struct Case {
        int base;
        std::string_view question2;
    };
    for (const Case c : {Case{20, "mcbtn11"}, Case{300, "mcbtn1"}, Case{120, "mcbtn11"}}) {
        SCOPED_TRACE("base " + std::to_string(c.base) + ", " + std::string(c.question2));
        const auto steps = standardSteps(c.base, c.question2);
        for (const Row& row : kExpected) {
            SCOPED_TRACE("question " + std::to_string(row.q));
            // Questions count from 1 and the array from 0.
            const QuestionStep& s = steps[static_cast<std::size_t>(row.q - 1)];
            EXPECT_EQ(s.number, row.q);
            EXPECT_EQ(s.rightControl, row.q == 2 ? c.question2 : "mcbtn1");
            EXPECT_EQ(s.wrongControls, (std::array<std::string_view, 3>{"mcbtn2", "mcbtn3", "mcbtn4"}));
            EXPECT_EQ(s.lossScreen, row.loss);
            EXPECT_EQ(s.ladderStart, row.ladder);
            EXPECT_EQ(s.audiencePage, row.audience);
            // With base 300, question 13 is expected on page 313 and question 12 on 311.
            EXPECT_EQ(s.phonePage, c.base + row.phoneOffset);
            EXPECT_EQ(s.removalPage, row.removal);
            EXPECT_EQ(s.removalVariant, row.variant);
            EXPECT_EQ(s.nextScreen.value_or(0), row.next);
            EXPECT_EQ(s.nextOverlayReset.value_or(0), row.reset);
        }
    }
}

TEST(WrongAnswerOrders, HighlightFirstOnQuestions1To5AndOnQuestion15sMcbtn4) {
    struct Case {
        int q;
        std::string_view control;
        bool highlightFirst, hidesNext;
    };
    // The rows sit at the edges of the rule: question 5 against 6 for the end of the early
    // questions, and mcbtn4 on 14 against 15, with mcbtn2 and mcbtn3 on 15, to show that question
    // and control count together. Among these rows, hidesNext is set for question 1's mcbtn3
    // alone.
    const Case cases[] = {
        {1, "mcbtn3", true, true},   {2, "mcbtn2", true, false},  {5, "mcbtn4", true, false},
        {6, "mcbtn2", false, false}, {14, "mcbtn4", false, false}, {15, "mcbtn2", false, false},
        {15, "mcbtn3", false, false}, {15, "mcbtn4", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.q) + " " + std::string(c.control));
        const WrongAnswerOrder order = wrongAnswerOrder(c.q, c.control);
        EXPECT_EQ(order.highlightFirst, c.highlightFirst);
        EXPECT_EQ(order.hidesNext, c.hidesNext);
    }
}

// Every row of both lists: its page, phone base, question-2 control, applause and
// advice, and the pages its phone aid asks for.
TEST(TopicTables, BothListsRowByRow) {
    struct Case {
        std::string_view key;
        TopicList list;
        int page, base;
        std::string_view question2, applause;
        bool advice;
    };
    // The order counts: list A's rows come first, then list B's, each in the order of its own
    // table, because rows are matched to tables by index.
    const Case cases[] = {
        {"karmwmoroaa", TopicList::A, 6, 60, "mcbtn11", "tasfeq", true},
        {"alrabeeee", TopicList::A, 7, 80, "mcbtn11", "tasfeqrabee", false},
        {"gheptaafekra", TopicList::A, 8, 20, "mcbtn11", "tasfeqrabee", false},
        {"alhodawalelm", TopicList::A, 9, 100, "mcbtn11", "tasfeqrabee", false},
        {"manllraeia", TopicList::A, 10, 120, "mcbtn11", "tasfeqrabee", false},
        {"esberyyanafs", TopicList::B, 14, 200, "mcbtn11", "tasfeqrabee", false},
        {"alnefaq", TopicList::B, 15, 260, "mcbtn11", "tasfeqrabee", false},
        {"zamanaloo", TopicList::B, 16, 140, "mcbtn11", "tasfeqrabee", false},
        {"alnahall", TopicList::B, 17, 300, "mcbtn1", "tasfeqrabee", false},
        {"kalematsaheb", TopicList::B, 18, 180, "mcbtn11", "tasfeqrabee", false},
        {"moftah", TopicList::B, 19, 160, "mcbtn11", "tasfeqrabee", false},
        {"wasfberka", TopicList::B, 20, 220, "mcbtn11", "tasfeqrabee", false},
        {"saidalskor", TopicList::B, 21, 240, "mcbtn11", "tasfeqrabee", false},
        {"omalaseerrra", TopicList::B, 22, 280, "mcbtn1", "tasfeqrabee", false},
    };
    std::vector<TopicTable> all(topics::listATopicTables().begin(), topics::listATopicTables().end());
    all.insert(all.end(), topics::listBTopicTables().begin(), topics::listBTopicTables().end());
    // An assertion and not an expectation, since the loop below indexes cases by the position in
    // all.
    ASSERT_EQ(all.size(), std::size(cases));
    // Filled as the rows go by; insert reports false in its second member when a page or base has
    // been seen before.
    std::set<int> pages, bases;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = cases[i];
        const TopicTable& t = all[i];
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(t.topicKey, c.key);
        EXPECT_EQ(t.topicList, c.list);
        EXPECT_EQ(t.shellScreen, c.page);
        EXPECT_EQ(t.phoneBase, c.base);
        EXPECT_EQ(t.question2Control, c.question2);
        EXPECT_EQ(t.applauseClip, c.applause);
        EXPECT_EQ(t.hasAdvice, c.advice);
        // Questions 1, 12, 13 and 15 ask for base, base + 11, base + 13, base + 15.
        EXPECT_EQ(t.steps[0].phonePage, c.base);
        EXPECT_EQ(t.steps[11].phonePage, c.base + 11);
        EXPECT_EQ(t.steps[12].phonePage, c.base + 13);
        EXPECT_EQ(t.steps[14].phonePage, c.base + 15);
        // The bases lie at least 20 apart and a topic reaches at most base + 15, so phone pages
        // that differ within a topic differ between topics as well: base 60 ends at 75 and the
        // next base is 80.
        std::set<int> phonePages;
        for (const QuestionStep& s : t.steps) {
            // The offset 12 is left out by all questions: for base 60, question 12 asks for page
            // 71 and question 13 for 73, so nobody asks for 72.
            EXPECT_NE(s.phonePage, c.base + 12);
            phonePages.insert(s.phonePage);
        }
        EXPECT_EQ(phonePages.size(), 15u) << "no two questions share a phone page";
        EXPECT_TRUE(pages.insert(t.shellScreen).second) << "pages are all different";
        EXPECT_TRUE(bases.insert(t.phoneBase).second) << "phone bases are all different";
    }
}

}  // namespace
}  // namespace sullam::quiz
