#pragma once
// The rules that every state block must keep, however the player got there, checked
// block after block along a road: what one block shows, and what may change from one
// block to the next while a quiz lives.
//
// One block alone:
//   shell       the shell is on one of its 22 screens
//   hosting     a quiz exactly on the pages with a table, on a quiz screen 1-19; both
//               panels exactly where a quiz is
//   hidden      no bound node is hidden
//   screen      the shell's bound controls are the targets of the screen shown
//   quiz-bound  on a question, only its answers, the aids, Next, the advice button
//               (question 1 of a topic with advice) and the panels' close buttons are
//               bound, and its answers and aids are; on 16-19 nothing but a close button
//   next        Next never bound on question 15 nor on 16-19
//   close       a close button stands and answers exactly while its panel shows a page
//   panel-map   the lifeline panel shows its idle page, an audience page 2-16, a
//               removal page 40-54 or a page of the topic's own phone block (never
//               base + 12), for a question already reached; the advice panel shows 1,
//               or 2 in a topic with advice
//   bars        poll bars (one pol1, three pol3) on an audience page alone; a label on
//               a bar on its hold frame alone, "85%" on pol1's 100, "5%" on pol3's 101
// From block to block, while the same quiz lives:
//   fresh       a quiz just entered is on question 1, no mark shown, both panels idle
//   moves       the quiz goes from question q to q, q + 1 (Next), its loss screen, or
//               the win screen from 15; the loss and win screens are the end
//   marks       a used mark once shown stays shown

#include "quiz/TopicTable.h"
#include "tests/scenario/ProbeSession.h"

#include <optional>
#include <string>
#include <vector>

namespace sullam::testing {

struct Finding {
    std::string rule;
    std::string detail;
};

class PlayRules {
public:
    explicit PlayRules(std::vector<const quiz::TopicTable*> tables) : tables_(std::move(tables)) {}

    // Checks the block that followed a command; `entered` tells that the command was
    // `screen N` for a screen that exists, which starts the page's quiz anew even when
    // the shell stays on the same screen.
    std::vector<Finding> check(const ProbeState& state, bool entered);

    // The highest question of the quiz that lives now, or 0.
    int reached() const { return reached_; }

private:
    const quiz::TopicTable* tableOf(int page) const;
    void checkAlone(const ProbeState& state, std::vector<Finding>& found) const;
    void checkQuizBound(const ProbeState& state, const quiz::TopicTable& table, int screen,
                        std::vector<Finding>& found) const;
    void checkPanels(const ProbeState& state, const quiz::TopicTable* table, std::vector<Finding>& found) const;
    void checkBars(const ProbeState& state, std::vector<Finding>& found) const;
    void checkMoves(const ProbeState& state, bool newQuiz, std::vector<Finding>& found);

    // What the rules from block to block need of the last block.
    struct Previous {
        std::string shell, quiz;
        std::vector<bool> marks;  // each used mark shown
    };

    std::vector<const quiz::TopicTable*> tables_;
    std::optional<Previous> previous_;
    int reached_ = 0;
};

}  // namespace sullam::testing
