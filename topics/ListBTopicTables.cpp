#include "quiz/QuestionSteps.h"
#include "topics/TopicTables.h"

#include <array>

namespace sullam::topics {
namespace {

using quiz::TopicList;
using quiz::topicTable;

// In the order of their pages; `alnahall` and `omalaseerrra` have no fifth answer
// control, so their question 2 is answered on `mcbtn1`.
constexpr std::array<quiz::TopicTable, 9> kListB{
    topicTable("esberyyanafs", TopicList::B, 14, 200, "mcbtn11", "tasfeqrabee", false),
    topicTable("alnefaq", TopicList::B, 15, 260, "mcbtn11", "tasfeqrabee", false),
    topicTable("zamanaloo", TopicList::B, 16, 140, "mcbtn11", "tasfeqrabee", false),
    topicTable("alnahall", TopicList::B, 17, 300, "mcbtn1", "tasfeqrabee", false),
    topicTable("kalematsaheb", TopicList::B, 18, 180, "mcbtn11", "tasfeqrabee", false),
    topicTable("moftah", TopicList::B, 19, 160, "mcbtn11", "tasfeqrabee", false),
    topicTable("wasfberka", TopicList::B, 20, 220, "mcbtn11", "tasfeqrabee", false),
    topicTable("saidalskor", TopicList::B, 21, 240, "mcbtn11", "tasfeqrabee", false),
    topicTable("omalaseerrra", TopicList::B, 22, 280, "mcbtn1", "tasfeqrabee", false),
};

}  // namespace

std::span<const quiz::TopicTable> listBTopicTables() { return kListB; }

}  // namespace sullam::topics
