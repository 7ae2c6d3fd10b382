#pragma once
// Reading one TOML table of the pack. Every key the table holds must be one it may
// have; every value read is checked for its type and range. A problem goes to the
// Problems list at the place of the value (or of the table, for a missing key), and
// a value read wrong comes back empty so that the caller can leave its element out.

#include "pack/Limits.h"
#include "pack/Problems.h"

#include <toml++/toml.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::pack::loading {

SourcePos positionOf(const toml::node& node, const std::string& file);

// What kind of value a node is, as a teacher would read it: "a string", "a list".
std::string kindOf(const toml::node& node);

// A string value quoted for a message, escaped and shortened when long.
std::string inQuotes(std::string_view text);

// The integer of a node when it is one, or nothing.
std::optional<std::int64_t> integerOf(const toml::node& node);

std::optional<Color> parseColour(std::string_view text);

enum class Presence { Optional, Required };

struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself is not allowed
};

class TableReader {
public:
    // `what` names the table in messages: "a child", "the stage".
    TableReader(const toml::table& table, const std::string& file, std::string what,
                std::initializer_list<std::string_view> keys, Problems& problems);

    const toml::node* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    SourcePos pos() const;
    SourcePos posOf(const toml::node& node) const;
    const std::string& file() const { return file_; }
    const std::string& what() const { return what_; }
    Problems& problems() const { return problems_; }
    // True while nothing has been reported through this reader.
    bool clean() const { return problems_.count() == startCount_; }

    void report(SourcePos pos, std::string message) const;
    // "<label> must be <expected>, found <found>", at the value; the label is usually
    // the key in backticks.
    void wrong(std::string_view label, const toml::node& value, std::string_view expected,
               const std::string& found) const;
    // The same, found being the kind of the value ("a string").
    void wrongKind(std::string_view label, const toml::node& value,
                   std::string_view expected) const;
    void missing(std::string_view key) const;

    std::optional<std::string> string(std::string_view key, Presence presence = Presence::Optional,
                                      bool allowEmpty = true) const;
    // A string that the player will see laid out: no longer than kMaxTextLetters, and
    // no run of letters without a space longer than kMaxWordLetters.
    std::optional<std::string> shownText(std::string_view key,
                                         Presence presence = Presence::Optional) const;
    std::optional<double> number(std::string_view key, NumberRange range = {},
                                 Presence presence = Presence::Optional) const;
    std::optional<int> wholeNumber(std::string_view key, int min, int max,
                                   Presence presence = Presence::Optional) const;
    std::optional<bool> flag(std::string_view key) const;
    std::optional<Color> colour(std::string_view key) const;
    std::optional<std::vector<std::string>> strings(std::string_view key,
                                                    Presence presence = Presence::Optional) const;
    // One of a few words, e.g. align = "start" | "center" | "end"; gives its index.
    std::optional<std::size_t> choice(std::string_view key,
                                      std::initializer_list<std::string_view> words) const;

private:
    const toml::table& table_;
    std::string file_;
    std::string what_;
    Problems& problems_;
    std::size_t startCount_;
};

// Why `text` is too long to be laid out, or nothing when it is not.
std::optional<std::string> lengthProblem(std::string_view text);

// "`key`", the usual label of a value or a name in messages; escaped.
std::string label(std::string_view key);

// A whole number checked against [min, max], as `wholeNumber` does for a table key;
// `name` is how the value is called in the message ("`frames`", "each stop").
// A max of kMaxFrames or more is only a guard and is not named unless exceeded.
std::optional<int> wholeNumberOf(const toml::node& node, const TableReader& reader,
                                 std::string_view name, int min, int max);

}  // namespace sullam::pack::loading
