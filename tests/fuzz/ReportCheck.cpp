/*
 * Splits a report into lines, reads the place at the head of each, and holds it against the pack
 * on disk as the mutation left it. The helpers parse a place and ask the file system about it;
 * checkReport runs them line by line and returns at the first fault. Only when each line has
 * passed does it ask whether the touched file is named at all. The pack must therefore still be
 * there, in its mutated state, and the mutation must list at least one touched file, since the
 * first is read without a test.
 */
#include "tests/fuzz/ReportCheck.h"

#include "tests/fuzz/FileBytes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace sullam::fuzz {
namespace {

namespace fs = std::filesystem;

// placeOf sets both numbers or neither, so a test of `line` alone is enough before reading
// `column`.
struct Place {
    std::string file;
    std::optional<int> line, column;  // both, or neither for a whole file
};

// The whole text must be one number: "12x" stops at the x and is refused, as is a value too large
// for int. A minus sign is accepted, so "-1" comes back as -1 and is left to the range test in
// checkReport.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "file:12:3: message" or "file: message".
std::optional<Place> placeOf(std::string_view line) {
    // The colons inside a place have no space after them, so in "pack.toml:2:9: `width` is too
    // small" the first ": " is the one after the 9.
    const std::size_t end = line.find(": ");
    if (end == std::string_view::npos || end == 0) {
        return std::nullopt;
    }
    const std::string_view head = line.substr(0, end);
    const std::size_t second = head.rfind(':');
    // In "pack.toml:2:9" the last colon is at 11 and the one before it at 9, which leaves "2" and
    // "9" as the numbers. With the last colon at 0, second - 1 would wrap round to the largest
    // size and find the same colon again.
    const std::size_t first = second == std::string_view::npos || second == 0
                                  ? std::string_view::npos
                                  : head.rfind(':', second - 1);
    if (first != std::string_view::npos) {
        const auto row = digits(head.substr(first + 1, second - first - 1));
        const auto column = digits(head.substr(second + 1));
        if (row && column) {
            return Place{std::string(head.substr(0, first)), row, column};
        }
    }
    // A colon left here means that the numbers did not parse, as in "pack.toml:5", and a space
    // means that the head is prose and not a path.
    if (head.find(':') != std::string_view::npos || head.find(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return Place{std::string(head), std::nullopt, std::nullopt};
}

// Both paths are resolved through their links first, so a link in the pack is judged by where it
// leads. The comparison goes by whole path components: a sibling folder `pack2` does not count as
// inside `pack`.
bool insidePack(const fs::path& pack, const fs::path& file) {
    std::error_code error;
    const fs::path root = fs::canonical(pack, error);
    const fs::path real = fs::canonical(file, error);
    if (error) {
        return false;
    }
    const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end();
}

std::size_t lineCount(const fs::path& file) {
    const std::string text = readBytes(file);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// The link itself is looked at, not its target, so a link that leads nowhere still counts as
// there. Folders count too, as a line such as "symbols: ..." needs.
bool entryExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

ReportVerdict checkReport(const std::string& report, const fs::path& pack, const Mutation& mutation) {
    ReportVerdict verdict;
    std::istringstream in(report);
    std::string line;
    std::getline(in, line);
    if (!line.starts_with("The game cannot start: ")) {
        verdict.fault = "the report does not begin by saying the game cannot start: " + line;
        return verdict;
    }
    while (std::getline(in, line)) {
        verdict.lines.push_back(line);
    }
    // An empty list has to stop here: the loop would find nothing wrong, and all_of below is true
    // of no lines, so a lost symbols file would pass as sound.
    if (verdict.lines.empty()) {
        verdict.fault = "the report names no problem";
        return verdict;
    }
    const std::string* removed = mutation.removed ? &mutation.touched.front() : nullptr;
    for (const std::string& problem : verdict.lines) {
        const auto place = placeOf(problem);
        if (!place) {
            verdict.fault = "names no place: " + problem;
            return verdict;
        }
        if (problem.find("could not be loaded") != std::string::npos) {
            verdict.fault = "the loader gave up with an exception: " + problem;
            return verdict;
        }
        const fs::path file = pack / place->file;
        const bool namesRemoved = removed != nullptr && place->file == *removed;
        if (!place->line) {
            // A whole file, or a folder whose needed symbol or topic no file holds.
            if (!namesRemoved && !entryExists(file)) {
                verdict.fault = "names a whole file that is not there: " + problem;
                return verdict;
            }
            verdict.wholeFileLines = true;
            continue;
        }
        if (namesRemoved) {
            continue;  // the program looked for it there: its own name is its place
        }
        // is_regular_file follows links, so a link to a file outside passes it and is caught by
        // insidePack.
        if (!fs::is_regular_file(file) || !insidePack(pack, file)) {
            verdict.fault = "names a file that the pack does not have: " + problem;
            return verdict;
        }
        const std::size_t lines = lineCount(file);
        // The column is held only to be 1 or more; it is not compared with the length of the line.
        if (*place->line < 1 || *place->column < 1 || static_cast<std::size_t>(*place->line) > lines) {
            verdict.fault = "names line " + std::to_string(*place->line) + " of a file of " +
                            std::to_string(lines) + " lines: " + problem;
            return verdict;
        }
    }
    // No file of the pack names a symbols file (the loader reads every one there is):
    // one removed, or cut short where what is left still reads, is told by the symbols
    // that it held, at the places that name them.
    const std::string& first = mutation.touched.front();
    const bool onlyLostSymbols = std::all_of(verdict.lines.begin(), verdict.lines.end(), [](const std::string& l) {
        return l.find(": no symbol named `") != std::string::npos;
    });
    // A removed symbols file is excused whatever the lines say. With another kind of mutation, a
    // single line about something else ends the excuse, and the file must then be named.
    const bool unnamedLoss = first.starts_with("symbols/") && (mutation.kind == "remove file" || onlyLostSymbols);
    if (mutation.touched.size() == 1 && !unnamedLoss) {
        const std::string& touched = mutation.touched.front();
        const bool named = std::any_of(verdict.lines.begin(), verdict.lines.end(), [&](const std::string& l) {
            return l.starts_with(touched + ":") || l.find(touched) != std::string::npos;
        });
        if (!named) {
            verdict.fault = "no line names " + touched + ", which the mutation changed";
            return verdict;
        }
    }
    verdict.sound = true;
    return verdict;
}

}  // namespace sullam::fuzz
