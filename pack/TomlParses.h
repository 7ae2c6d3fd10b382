#pragma once
// The pack's TOML files read and parsed a few at a time, on threads of their own, while
// the reading of what they say stays in one place and in one order, and follows the
// parsing file by file: parsing is most of a pack's load, and the files do not depend on
// one another until read.

#include "pack/Problems.h"

#include <toml++/toml.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sullam::pack::loading {

// One file's outcome, as parseTomlFile gives it: its table, or nothing and the problems
// that say why.
struct ParsedToml {
    std::optional<toml::table> table;
    std::vector<LoadError> problems;
};

// Parses `files` (named relative to the pack folder `dir`) from the moment it is made,
// in their order as far as the threads allow. A failure other than the file's own
// (memory running out) is that file's problem.
class TomlParses {
public:
    TomlParses(std::filesystem::path dir, std::vector<std::string> files);
    ~TomlParses();  // waits for the threads
    TomlParses(const TomlParses&) = delete;
    TomlParses& operator=(const TomlParses&) = delete;

    // File `i`'s outcome, once parsed; each is taken once. The calling thread parses
    // files itself while the one it waits for is not yet taken up, so the parse goes on
    // where no thread could be had.
    ParsedToml take(std::size_t i);

private:
    // Parses the next file nobody has taken up; false when there is none.
    bool parseNext();

    const std::filesystem::path dir_;
    const std::vector<std::string> files_;
    std::vector<ParsedToml> parsed_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable parsedOne_;
    std::vector<char> done_;  // guarded by mutex_
    std::vector<std::jthread> workers_;
};

}  // namespace sullam::pack::loading
