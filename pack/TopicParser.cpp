/*
 * Fills a TopicTexts from one parsed topic table and puts it in the draft under the file's stem.
 * readTopicFile reads the top-level keys, readQuestions walks the list, and readQuestion turns one
 * table into a question or refuses it. A mistake is reported and reading goes on, so one pass can
 * tell of several.
 */
#include "pack/TopicParser.h"

#include "pack/TomlReading.h"
#include "pack/TopicFields.h"

namespace sullam::pack::loading {
namespace {

std::optional<QuestionText> readQuestion(const toml::table& table, const std::string& file,
                                         int expectedNumber, Problems& problems) {
    const TableReader reader(table, file, "a question", {"number", "text", "answers", "friend"},
                             problems);
    QuestionText question;
    question.pos = reader.pos();
    if (const auto number =
            reader.wholeNumber("number", 1, kQuestionsPerTopic, Presence::Required)) {
        question.number = *number;
        // The expected number comes from the place in the list: numbers 1, 2, 4 are reported at
        // the third table, as 4 found where 3 was expected.
        if (*number != expectedNumber) {
            reader.wrong(
                "`number`", *reader.find("number"),
                std::to_string(expectedNumber) + ": questions are numbered 1 to 15 in order",
                std::to_string(*number));
        }
    }
    // The empty string only stands in so that the remaining keys are still read; the check of
    // `clean()` at the end keeps a question with a missing text from being returned.
    question.question = reader.string("text", Presence::Required).value_or("");
    if (const auto answers = reader.strings("answers", Presence::Required)) {
        // Answers are stored only as a full set of four, so a question that is returned has a text
        // for each answer number that parseTopicField accepts.
        if (answers->size() == static_cast<std::size_t>(kAnswersPerQuestion)) {
            question.answers = *answers;
        } else {
            reader.wrong("`answers`", *reader.find("answers"), "four answers, the right one first",
                         "a list of " + std::to_string(answers->size()));
        }
    }
    question.friendReply = reader.string("friend", Presence::Required).value_or("");
    if (!reader.clean()) {
        return std::nullopt;
    }
    return question;
}

void readQuestions(const TableReader& reader, TopicTexts& topic) {
    const toml::node* node = reader.find("question");
    // Without the key the topic simply keeps an empty list; that is allowed and reports nothing.
    if (node == nullptr) {
        return;
    }
    const auto* array = node->as_array();
    if (array == nullptr) {
        reader.wrongKind("`question`", *node, "a list of tables [[question]]");
        return;
    }
    // A wrong count does not end the reading: the tables that are there are still checked one by
    // one.
    if (array->size() != static_cast<std::size_t>(kQuestionsPerTopic)) {
        reader.report(reader.posOf(*node),
                      "a topic has no questions yet or exactly fifteen; found " +
                          std::to_string(array->size()));
    }
    int expected = 1;
    for (const toml::node& item : *array) {
        if (const auto* table = item.as_table()) {
            if (auto question = readQuestion(*table, reader.file(), expected, reader.problems())) {
                topic.questions.push_back(std::move(*question));
            }
        } else {
            reader.wrongKind("each `question`", item, "a table [[question]]");
        }
        // Counts refused items too, so one bad table does not make the numbers of those after it
        // look wrong.
        ++expected;
    }
}

}  // namespace

void readTopicFile(const toml::table& root, const std::string& file, const std::string& stem,
                   PackDraft& draft, Problems& problems) {
    const TableReader reader(root, file, "a topic file", {"key", "title", "advice", "question"},
                             problems);
    TopicTexts topic;
    topic.pos = reader.pos();
    topic.key = stem;
    if (const toml::node* keyNode = reader.find("key")) {
        // Only the line is replaced; the rest of the position stays that of the root table.
        topic.pos.line = reader.posOf(*keyNode).line;  // where a lack of the topic is reported
    }
    if (const auto key = reader.string("key", Presence::Required)) {
        if (*key != stem) {
            reader.wrong("`key`", *reader.find("key"),
                         "the file's name without .toml, " + inQuotes(stem), inQuotes(*key));
        }
    }
    topic.title = reader.string("title", Presence::Required).value_or("");
    topic.advice = reader.string("advice").value_or("");
    readQuestions(reader, topic);
    // Asked after readQuestions, which reports through this same reader. The topic is added below
    // even when it is marked broken, under the stem and not under the `key` that was read.
    if (!reader.clean()) {
        draft.brokenTopics.insert(stem);
    }
    draft.content.topics.emplace(stem, std::move(topic));
}

}  // namespace sullam::pack::loading
