#pragma once
// pack.toml: the stage, the fonts and the sounds.

#include "pack/PackDraft.h"
#include "pack/Problems.h"

#include <toml++/toml.h>

namespace sullam::pack::loading {

void readPackFile(const toml::table& root, const std::string& file, PackDraft& draft,
                  Problems& problems);

}  // namespace sullam::pack::loading
