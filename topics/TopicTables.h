#pragma once
// The topic tables of both lists: constant data that the one quiz engine runs. What
// sets a topic apart lives in its row, never in the engine.

#include "quiz/TopicTable.h"

#include <span>

namespace sullam::topics {

// List A's five topics, pages 6 to 10.
std::span<const quiz::TopicTable> listATopicTables();
// List B's nine topics, pages 14 to 22.
std::span<const quiz::TopicTable> listBTopicTables();

}  // namespace sullam::topics
