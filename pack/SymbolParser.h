#pragma once
// A symbols file: [[symbol]] tables, each a timeline with stop frames, frame sounds
// and children placed over spans of its frames.

#include "pack/PackDraft.h"
#include "pack/Problems.h"

#include <toml++/toml.h>

#include <string>

namespace sullam::pack::loading {

// Symbols already in the draft, from earlier files, keep their name: a second
// definition is reported with the place of the first.
void readSymbolsFile(const toml::table& root, const std::string& file, PackDraft& draft,
                     Problems& problems);

}  // namespace sullam::pack::loading
