/*
 * Answers read-only questions about a loaded pack: lookups by key, whether a topic shows a child,
 * and which string holds a topic's field. The four lookups share one template and give nullptr for
 * an unknown key. topicText starts from the topic lookup and points into the same data, so its
 * result lives no longer than that entry.
 */
#include "pack/ContentSet.h"

#include "pack/TopicFields.h"

#include <algorithm>

namespace sullam::pack {
namespace {

// The maps compare with std::less<>, so `find` takes the string_view without building a
// std::string.
template <typename Map>
const typename Map::mapped_type* lookUp(const Map& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

bool Symbol::stopsAt(int frame) const {
    // Relies on `stops` being in ascending order; in an unsorted list a stop could be missed.
    return std::binary_search(stops.begin(), stops.end(), frame);
}

const Symbol* ContentSet::symbol(std::string_view name) const { return lookUp(symbols, name); }
const Sound* ContentSet::sound(std::string_view name) const { return lookUp(sounds, name); }
const Font* ContentSet::font(std::string_view key) const { return lookUp(fonts, key); }
const TopicTexts* ContentSet::topic(std::string_view key) const { return lookUp(topics, key); }

bool Placement::shownIn(std::string_view topicKey) const {
    // The exclusion has the last word: a topic named in both lists is not shown.
    if (!onlyTopics.empty() && std::find(onlyTopics.begin(), onlyTopics.end(), topicKey) == onlyTopics.end()) {
        return false;
    }
    return std::find(exceptTopics.begin(), exceptTopics.end(), topicKey) == exceptTopics.end();
}

const std::string* ContentSet::topicText(std::string_view topicKey, std::string_view field) const {
    const TopicTexts* texts = topic(topicKey);
    const auto parsed = loading::parseTopicField(field);
    if (texts == nullptr || !parsed) {
        return nullptr;
    }
    using Part = loading::TopicField::Part;
    switch (parsed->part) {
        case Part::Title:
            return &texts->title;
        case Part::Advice:
            // Empty advice counts as missing, while an empty title is still returned.
            return texts->advice.empty() ? nullptr : &texts->advice;
        case Part::Question:
        case Part::Answer:
        case Part::Friend:
            break;
    }
    // Numbers in fields start at 1, so "q3.friend" reads index 2; a 0 would wrap to a huge index
    // and end in nullptr below.
    const auto index = static_cast<std::size_t>(parsed->question - 1);
    if (index >= texts->questions.size()) {
        return nullptr;
    }
    const QuestionText& question = texts->questions[index];
    if (parsed->part == Part::Question) {
        return &question.question;
    }
    if (parsed->part == Part::Friend) {
        return &question.friendReply;
    }
    const auto answer = static_cast<std::size_t>(parsed->answer - 1);
    return answer < question.answers.size() ? &question.answers[answer] : nullptr;
}

}  // namespace sullam::pack
