/*
 * Turns one line of text into a command or into a message that says why it is refused. The line is
 * cut at blanks into views, the first word picks the branch, and the branch checks what follows
 * before it builds the command. Nothing is carried out here, and no state is kept between lines.
 */
#include "tools/ProbeCommand.h"

#include "shell/ShellScreens.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace sullam::tools {
namespace {

// A CR counts as blank, so a line that ended in CR LF leaves no trace in its last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The views point into the line's own text and must not outlive it; the commands therefore copy
// the names they keep.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// The line after its first word, without the blanks around it.
std::string_view rest(std::string_view line, std::string_view verb) {
    // The verb must be a view into this same line, since its address gives the place to cut. From
    // "render  a b.png" this leaves "a b.png" once the blanks around it are gone; the one inside
    // stays.
    std::string_view after = line.substr(static_cast<std::size_t>(verb.data() + verb.size() - line.data()));
    while (!after.empty() && isBlank(after.front())) {
        after.remove_prefix(1);
    }
    while (!after.empty() && isBlank(after.back())) {
        after.remove_suffix(1);
    }
    return after;
}

bool isWholeNumber(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A whole number within [least, most]; nothing for other text or one out of range.
std::optional<long> wholeNumber(std::string_view text, long least, long most) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ptr stops at the first character that was not used, so 12x fails here; empty text and a
    // leading plus fail through ec.
    if (ec != std::errc{} || ptr != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// A finite decimal coordinate within reach. from_chars reads "inf" and "nan", which
// are refused here, and refuses 1e999 itself as out of range.
std::optional<double> coordinate(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value) || std::fabs(value) > kFarthestPoint) {
        return std::nullopt;
    }
    return value;
}

ReadCommand refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

ReadCommand command(ProbeCommand c) { return {std::move(c), {}}; }

// The bounds are spelled out in this text, while coordinate() tests against kFarthestPoint, so a
// change to one needs the other changed too.
const std::string kCoordinateRange = "a decimal number from -1000000 to 1000000";

}  // namespace

ReadCommand readCommand(std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    // A blank line or a comment gives a default command, not a refusal. words() yields no empty
    // word, so front() is valid.
    if (w.empty() || w[0].front() == '#') {
        return command({});
    }
    const std::string_view verb = w[0];
    using Verb = ProbeCommand::Verb;
    if (verb == "click") {
        if (w.size() != 2) {
            return refuse("click takes one NAME, an instance name or a path");
        }
        return command({Verb::Click, std::string(w[1]), {}, 0});
    }
    if (verb == "clickat") {
        if (w.size() != 3) {
            return refuse("clickat takes two coordinates, X and Y");
        }
        const std::optional<double> x = coordinate(w[1]);
        if (!x) {
            return refuse("X is not " + kCoordinateRange);
        }
        const std::optional<double> y = coordinate(w[2]);
        if (!y) {
            return refuse("Y is not " + kCoordinateRange);
        }
        return command({Verb::ClickAt, {}, {*x, *y}, 0});
    }
    if (verb == "tick") {
        const std::optional<long> ticks = w.size() == 2 ? wholeNumber(w[1], 0, kMostTicks) : std::nullopt;
        if (!ticks) {
            return refuse("tick takes one count, a whole number from 0 to " + std::to_string(kMostTicks));
        }
        return command({Verb::Tick, {}, {}, *ticks});
    }
    if (verb == "screen") {
        if (w.size() != 2 || !isWholeNumber(w[1])) {
            return refuse("screen takes one whole number");
        }
        // Any other whole number, however long, names no screen: a miss, as 99 is.
        const long screen = wholeNumber(w[1], 1, shell::kScreenCount).value_or(0);
        // wholeNumber gives nothing for 0, -5 or digits too many for a long, and each arrives here
        // as 0. The accepted range starts at 1, so 0 cannot be mistaken for a real screen.
        return command({Verb::Screen, {}, {}, screen});
    }
    if (verb == "state") {
        if (w.size() != 1) {
            return refuse("state takes nothing after it");
        }
        return command({Verb::State, {}, {}, 0});
    }
    if (verb == "render") {
        // Taken from the line and not from the words, so that a file name may hold blanks.
        const std::string_view file = rest(line, verb);
        if (file.empty()) {
            return refuse("render takes a FILE, the rest of the line");
        }
        return command({Verb::Render, std::string(file), {}, 0});
    }
    return refuse("no such command; expected click, clickat, tick, screen, state or render");
}

}  // namespace sullam::tools
