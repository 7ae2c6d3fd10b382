#pragma once
// What a topic's quiz will address in the content, declared per table before the pack
// is checked, so that a pack lacking a screen, control, clip or frame that a step
// addresses is refused at start with the place where it should stand.

#include "pack/ContentNeeds.h"
#include "quiz/TopicTable.h"

namespace sullam::quiz {

void declareQuizNeeds(pack::ContentNeeds& needs, const TopicTable& table);

}  // namespace sullam::quiz
