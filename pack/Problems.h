#pragma once
// The problems found while loading a pack, collected rather than thrown, so that a
// teacher sees every mistake at once. Handed back sorted by file, then place.

#include "pack/PackLoader.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::pack::loading {

class Problems {
public:
    // The same message at the same place is kept once.
    void add(SourcePos pos, std::string message);
    // How many were added, repeats included: grows with every add.
    std::size_t count() const { return added_; }
    std::vector<LoadError> sorted() const;

private:
    std::vector<LoadError> errors_;
    std::size_t added_ = 0;
    std::set<std::pair<std::string, std::string>> seen_;  // place and message
};

// Text from the content made fit for a one-line message: control characters are
// written as escapes (\n, \0, \x1b).
std::string escaped(std::string_view text);

// "symbols/shell.toml:41:3", or just the file when the problem has no line.
std::string placeOf(const SourcePos& pos);

// "a, b and c", for naming what was expected or found.
std::string listed(const std::vector<std::string>& items, const char* lastJoin = " and ");

}  // namespace sullam::pack::loading
