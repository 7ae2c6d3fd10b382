#pragma once
// Judges the report of a pack that did not load: every line names a place of the pack
// as `file:line:column:` (a file that exists, a line that it has), and where the
// mutation touched one file, some line names that file, as its place or in its words
// (but for a symbols file removed or cut short, whose lost symbols are reported where
// they are named, since no file names a symbols file).
//
// Two older forms are let through and counted apart, since the loader gives them on
// purpose: a problem of a whole file, `symbols/a.toml: this is a link that leads
// nowhere`, and what no file holds, `symbols: no symbol named `quiz` …`.

#include "tests/fuzz/PackMutator.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sullam::fuzz {

struct ReportVerdict {
    bool sound = false;           // every line is placed (or of a form let through)
    bool wholeFileLines = false;  // some line names a whole file or folder, not a line
    std::string fault;            // when not sound: the first line at fault, and why
    std::vector<std::string> lines;
};

// `report` is the game's whole report, its first line saying that the content has
// problems; `pack` is the mutated pack.
ReportVerdict checkReport(const std::string& report, const std::filesystem::path& pack,
                          const Mutation& mutation);

}  // namespace sullam::fuzz
