#pragma once
// The needs that the program's logic declared, checked against the content: each
// missing screen, frame or control is reported at the symbol that lacks it. Needs that
// fail alike (the same symbol, instance and kind of lack: a close button missing from
// every page of a panel, a control from the quiz of every topic) give one line, which
// names the frames as runs and the needers as a short list or a count.

#include "pack/ContentNeeds.h"
#include "pack/PackDraft.h"
#include "pack/Problems.h"

namespace sullam::pack::loading {

void checkNeeds(const PackDraft& draft, const ContentNeeds& needs, Problems& problems);

}  // namespace sullam::pack::loading
