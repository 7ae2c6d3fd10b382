#pragma once
// The needs that the program's logic declared, checked against the content: each
// missing screen, frame or control is reported at the symbol that lacks it.

#include "pack/ContentNeeds.h"
#include "pack/PackDraft.h"
#include "pack/Problems.h"

namespace sullam::pack::loading {

void checkNeeds(const PackDraft& draft, const ContentNeeds& needs, Problems& problems);

}  // namespace sullam::pack::loading
