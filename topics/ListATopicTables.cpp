/*
 * Holds the constant rows of five quiz topics and hands them out as a read-only view.
 */
#include "quiz/QuestionSteps.h"
#include "topics/TopicTables.h"

#include <array>

namespace sullam::topics {
namespace {

using quiz::TopicList;
using quiz::topicTable;

// In page order; the first row alone has `tasfeq` and true in its last two places.
constexpr std::array<quiz::TopicTable, 5> kListA{
    topicTable("karmwmoroaa", TopicList::A, 6, 60, "mcbtn11", "tasfeq", true),
    topicTable("alrabeeee", TopicList::A, 7, 80, "mcbtn11", "tasfeqrabee", false),
    topicTable("gheptaafekra", TopicList::A, 8, 20, "mcbtn11", "tasfeqrabee", false),
    topicTable("alhodawalelm", TopicList::A, 9, 100, "mcbtn11", "tasfeqrabee", false),
    topicTable("manllraeia", TopicList::A, 10, 120, "mcbtn11", "tasfeqrabee", false),
};

}  // namespace

// The array has static storage, so the view stays valid.
std::span<const quiz::TopicTable> listATopicTables() { return kListA; }

}  // namespace sullam::topics
