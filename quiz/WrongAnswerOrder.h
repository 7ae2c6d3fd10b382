#pragma once
// In which order a wrong answer's steps run, by question: the highlight of the chosen
// control and the loss screen. Where the loss screen comes first, the highlight plays
// on the loss screen's control of that name. Only question 1 hides Next.

#include <array>
#include <string_view>

namespace sullam::quiz {

struct WrongAnswerOrder {
    int firstQuestion, lastQuestion;
    std::string_view control;  // empty: any wrong control
    bool highlightFirst;
    bool hidesNext;
};

// The first row that matches a question and a control holds.
inline constexpr std::array<WrongAnswerOrder, 5> kWrongAnswerOrders{{
    {1, 1, "", true, true},
    {2, 5, "", true, false},
    {6, 14, "", false, false},
    {15, 15, "mcbtn4", true, false},
    {15, 15, "", false, false},
}};

constexpr WrongAnswerOrder wrongAnswerOrder(int question, std::string_view control) {
    for (const WrongAnswerOrder& row : kWrongAnswerOrders) {
        if (question >= row.firstQuestion && question <= row.lastQuestion &&
            (row.control.empty() || row.control == control)) {
            return row;
        }
    }
    return kWrongAnswerOrders.back();
}

}  // namespace sullam::quiz
