#pragma once
// What the panels address in the content: the lifeline result panel's 315 pages with
// its close button on every result page, the advice panel's two pages with its close
// button on the advice, and the poll bars' hold frames.

#include "pack/ContentNeeds.h"

namespace sullam::panels {

void declarePanelNeeds(pack::ContentNeeds& needs);

}  // namespace sullam::panels
