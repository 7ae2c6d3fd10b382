#pragma once
// The driver's input, one line at a time: what a line may hold and how a line is shown
// back in an error message.
//
// A line holds at most kLongestLine bytes of UTF-8 text without control bytes; a tab
// counts as a blank, and a CR before the line break is dropped (input written on
// another system). An error message shows a line in quotes, escaped so that it stays
// one line of plain text whatever the input held, and cut after kShownBytes bytes.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace sullam::tools {

inline constexpr std::size_t kLongestLine = 4096;
inline constexpr std::size_t kShownBytes = 60;

enum class LineRead { Line, TooLong, End };

// Reads up to the next line break, which is not kept. A line longer than kLongestLine
// bytes is TooLong: `line` then holds its first kLongestLine bytes and the rest of it
// stays unread. End: nothing was left to read.
LineRead readLine(std::istream& in, std::string& line);

// What is wrong with the line's bytes (a control byte, bytes that are not UTF-8), or
// nothing. A CR at the very end is allowed.
std::optional<std::string> byteProblem(std::string_view line);

// The line in quotes as an error message shows it: `"` and `\` escaped, tabs as \t,
// other control bytes and bytes that are not UTF-8 as \xNN, cut at a character's edge
// after kShownBytes bytes with "..." and the line's length. `whole` is false for the
// first kLongestLine bytes of a line that is longer.
std::string shownLine(std::string_view line, bool whole = true);

}  // namespace sullam::tools
