#pragma once
// A topic file, topics/<key>.toml: the topic's title, its advice and its questions
// (none yet, or exactly fifteen in order).

#include "pack/PackDraft.h"
#include "pack/Problems.h"

#include <toml++/toml.h>

#include <string>

namespace sullam::pack::loading {

// `stem` is the file name without .toml, which the file's `key` must repeat.
void readTopicFile(const toml::table& root, const std::string& file, const std::string& stem,
                   PackDraft& draft, Problems& problems);

}  // namespace sullam::pack::loading
