#pragma once
// The state block that the headless driver prints: what is shown now, one item a
// line, in a fixed format that scenario tests and reviewers read.
//
//   shell N            the shell screen shown, or -
//   quiz N             the quiz screen shown, or - where no quiz is hosted
//   panel N            the page of the lifeline result panel `algomhorrsh`, or -
//   advice N           the page of the advice panel `faqretwasaia`, or -
//   node PATH frame=F playing=0|1 visible=0|1 hand=0|1 bound=0|1
//   label PATH "TEXT"
//   end

#include "display/Stage.h"
#include "shell/AppShell.h"

#include <string>

namespace sullam::tools {

// PATH: the instance names from the stage's root down to the clip, joined by `/`,
// unnamed containers left out.
std::string pathOf(const display::Clip& clip);

std::string stateBlock(display::Stage& stage, const shell::AppShell& shell);

}  // namespace sullam::tools
