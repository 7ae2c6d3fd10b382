/*
 * Turns a dotted field name into a topic part with numbers counted from 1, then looks that part up
 * in one topic's texts. parseTopicField checks the spelling and the fixed limits without seeing a
 * topic; textOf checks the same numbers against what the topic holds. A bad name gives nullopt,
 * while a part that the topic lacks gives a FieldText with a problem in place of the text.
 */
#include "pack/TopicFields.h"

#include "pack/Problems.h"

namespace sullam::pack::loading {
namespace {

// A number from 1 to `max` written plainly: digits only, no leading zero.
std::optional<int> smallNumber(std::string_view digits, int max) {
    // The limit of two digits keeps the sum below at 99 or less, so it cannot overflow before
    // `max` is tested. "0" and "05" both fail on their first digit.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') {
        return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TopicField> parseTopicField(std::string_view field) {
    if (field == "title") {
        return TopicField{TopicField::Part::Title, 0, 0};
    }
    if (field == "advice") {
        return TopicField{TopicField::Part::Advice, 0, 0};
    }
    const std::size_t dot = field.find('.');
    // With 'q' in front the dot is at 1 or later, so `dot - 1` cannot wrap. "q12.answer3" has its
    // dot at 3: the number is "12" and the part "answer3". "q.friend" leaves no digits, which
    // smallNumber refuses.
    if (field.size() < 2 || field[0] != 'q' || dot == std::string_view::npos) {
        return std::nullopt;
    }
    const auto question = smallNumber(field.substr(1, dot - 1), kQuestionsPerTopic);
    if (!question) {
        return std::nullopt;
    }
    const std::string_view part = field.substr(dot + 1);
    if (part == "question") {
        return TopicField{TopicField::Part::Question, *question, 0};
    }
    if (part == "friend") {
        return TopicField{TopicField::Part::Friend, *question, 0};
    }
    constexpr std::string_view kAnswer = "answer";
    // A bare "answer" leaves no digits and "answer5" is above the limit; both fall through to
    // nullopt.
    if (part.starts_with(kAnswer)) {
        if (const auto answer = smallNumber(part.substr(kAnswer.size()), kAnswersPerQuestion)) {
            return TopicField{TopicField::Part::Answer, *question, *answer};
        }
    }
    return std::nullopt;
}

FieldText textOf(const TopicTexts& topic, const TopicField& field) {
    const std::string name = "topic `" + escaped(topic.key) + "`";
    switch (field.part) {
        case TopicField::Part::Title:
            return {topic.title, {}};
        case TopicField::Part::Advice:
            if (topic.advice.empty()) {
                return {std::nullopt, name + " has no `advice`"};
            }
            return {topic.advice, {}};
        case TopicField::Part::Question:
        case TopicField::Part::Answer:
        case TopicField::Part::Friend:
            break;
    }
    if (topic.questions.empty()) {
        return {std::nullopt, name + " has no questions yet"};
    }
    // A question number of 0 would wrap to a huge index here, so the number itself is tested
    // before the list is read.
    const std::size_t index = static_cast<std::size_t>(field.question - 1);
    if (field.question < 1 || index >= topic.questions.size()) {
        return {std::nullopt, name + " has no question " + std::to_string(field.question)};
    }
    const QuestionText& question = topic.questions[index];
    if (field.part == TopicField::Part::Question) {
        return {question.question, {}};
    }
    if (field.part == TopicField::Part::Friend) {
        return {question.friendReply, {}};
    }
    const std::size_t answer = static_cast<std::size_t>(field.answer - 1);
    if (field.answer < 1 || answer >= question.answers.size()) {
        return {std::nullopt, name + " question " + std::to_string(field.question) +
                                  " has no answer " + std::to_string(field.answer)};
    }
    return {question.answers[answer], {}};
}

}  // namespace sullam::pack::loading
