#pragma once
// The words of a topic that a text in a symbol can show: "title", "advice",
// "qN.question", "qN.answer1" to "qN.answer4" and "qN.friend", N from 1 to 15.

#include "pack/ContentSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace sullam::pack::loading {

inline constexpr int kQuestionsPerTopic = 15;
inline constexpr int kAnswersPerQuestion = 4;

struct TopicField {
    enum class Part { Title, Advice, Question, Answer, Friend } part = Part::Title;
    int question = 0;  // 1..15 for the parts of a question
    int answer = 0;    // 1..4 for Answer
};

std::optional<TopicField> parseTopicField(std::string_view field);

struct FieldText {
    std::optional<std::string> text;
    std::string problem;  // why there is no text, when there is none
};

FieldText textOf(const TopicTexts& topic, const TopicField& field);

}  // namespace sullam::pack::loading
