#pragma once
// The fifteen question steps that every topic shares but for two of its fields: the
// first page of its phone block and the control of question 2's right answer.

#include "quiz/TopicTable.h"

#include <array>
#include <string_view>

namespace sullam::quiz {

inline constexpr int kQuestions = 15;
inline constexpr int kWinScreen = 19;

// Where the removal overlay starts on each question, the same in every topic.
inline constexpr std::array<int, kQuestions> kRemovalVariants{2, 101, 2,   2,   202, 2,   2,  101,
                                                              302, 202, 202, 302, 101, 302, 2};

// The phone block's page for question q: offset 12 of a block is never asked for.
constexpr int phoneOffset(int q) { return q <= 12 ? q - 1 : q; }

constexpr std::array<QuestionStep, kQuestions> standardSteps(int phoneBase, std::string_view question2Control) {
    std::array<QuestionStep, kQuestions> steps{};
    for (int q = 1; q <= kQuestions; ++q) {
        QuestionStep& s = steps[static_cast<std::size_t>(q - 1)];
        s.number = q;
        s.rightControl = q == 2 ? question2Control : std::string_view("mcbtn1");
        s.wrongControls = {"mcbtn2", "mcbtn3", "mcbtn4"};
        s.lossScreen = q <= 5 ? 16 : q <= 10 ? 17 : 18;
        s.ladderStart = q == 1 ? 2 : 27 + 100 * (q - 1);  // question 1 starts at 2, not 27
        s.audiencePage = q + 1;
        s.phonePage = phoneBase + phoneOffset(q);
        s.removalPage = q + 39;
        s.removalVariant = kRemovalVariants[static_cast<std::size_t>(q - 1)];
        if (q < kQuestions) {
            s.nextScreen = q + 1;
        }
        if (q <= 3) {
            s.nextOverlayReset = 1;
        } else if (q == 4) {
            s.nextOverlayReset = 2;
        }
    }
    return steps;
}

// A table's own fields, with the steps built from them.
constexpr TopicTable topicTable(std::string_view key, TopicList list, int shellScreen, int phoneBase,
                                std::string_view question2Control, std::string_view applauseClip,
                                bool hasAdvice) {
    return {key,          list,      shellScreen, phoneBase, question2Control,
            applauseClip, hasAdvice, standardSteps(phoneBase, question2Control)};
}

}  // namespace sullam::quiz
