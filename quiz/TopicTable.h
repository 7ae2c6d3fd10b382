#pragma once
// One topic's quiz as constant data: the topic's own fields and its fifteen question
// steps. Tables are built once at start, live as long as the program and are only read.

#include <array>
#include <optional>
#include <string_view>

namespace sullam::quiz {

enum class TopicList { A, B };

// One question of a topic: which control is right, where each click leads.
struct QuestionStep {
    int number = 0;                         // 1..15, asked on the quiz screen of that number
    std::string_view rightControl;          // "mcbtn1", or the table's question2Control on question 2
    std::array<std::string_view, 3> wrongControls;  // "mcbtn2", "mcbtn3", "mcbtn4"
    int lossScreen = 0;                     // 16, 17 or 18
    int ladderStart = 0;                    // the frame of `moveup2` a right answer plays from
    int audiencePage = 0;                   // pages of the lifeline result panel
    int phonePage = 0;
    int removalPage = 0;
    int removalVariant = 0;                 // the frame of `hazfegaba33` the removal aid plays from
    std::optional<int> nextScreen;          // none on question 15
    std::optional<int> nextOverlayReset;    // the frame Next holds `hazfegaba33` at, or none
};

struct TopicTable {
    std::string_view topicKey;
    TopicList topicList = TopicList::A;
    int shellScreen = 0;                    // the topic page that hosts the quiz
    int phoneBase = 0;
    std::string_view question2Control;      // "mcbtn11" or "mcbtn1"
    std::string_view applauseClip;          // "tasfeqrabee" or "tasfeq"
    bool hasAdvice = false;
    std::array<QuestionStep, 15> steps{};
};

}  // namespace sullam::quiz
