/*
 * Reads typed values out of one TOML table and reports what is wrong with them. A TableReader
 * checks the table's keys against the allowed ones when it is made; its reading methods then look
 * a key up, test the kind of the value, then its range or form, and give the value or nothing.
 * Mistakes pass through `wrong`, `wrongKind` and `missing` to `report`, which adds them to a
 * Problems list that several readers can share. An absent optional key and a refused value both
 * come back empty, and only the second is reported, so a caller that must tell them apart asks
 * `has`.
 */
#include "pack/TomlReading.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sullam::pack::loading {
namespace {

// Gives -1 for any other character, which callers must test for before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Stream output keeps six significant digits and drops trailing zeros: 0.5 stays "0.5", where
// std::to_string would give "0.500000".
std::string shownNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string wholeNumberPhrase(int min, int max) {
    std::string phrase = "a whole number from " + std::to_string(min);
    // With min 1 and max kMaxFrames the phrase is just "a whole number from 1".
    if (max < kMaxFrames) {
        phrase += " to " + std::to_string(max);
    }
    return phrase;
}

// An infinite bound means no bound and is left out of the phrase. The aboveMin case comes first
// because its wording differs: 0 to 10 gives "a number above 0 and at most 10" with it, "a number
// from 0 to 10" without.
std::string numberPhrase(const NumberRange& range) {
    const bool hasMin = std::isfinite(range.min);
    const bool hasMax = std::isfinite(range.max);
    if (hasMin && range.aboveMin) {
        return "a number above " + shownNumber(range.min) +
               (hasMax ? " and at most " + shownNumber(range.max) : std::string());
    }
    if (hasMin && hasMax) {
        return "a number from " + shownNumber(range.min) + " to " + shownNumber(range.max);
    }
    if (hasMin) {
        return "a number from " + shownNumber(range.min);
    }
    if (hasMax) {
        return "a number up to " + shownNumber(range.max);
    }
    return "a number";
}

}  // namespace

// toml++ counts lines and columns from 1.
SourcePos positionOf(const toml::node& node, const std::string& file) {
    const toml::source_region& region = node.source();
    return SourcePos{file, static_cast<int>(region.begin.line),
                     static_cast<int>(region.begin.column)};
}

std::string kindOf(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a decimal number";
        case toml::node_type::boolean:
            return "a true/false value";
        case toml::node_type::date:
            return "a date";
        case toml::node_type::time:
            return "a time";
        case toml::node_type::date_time:
            return "a date and time";
        case toml::node_type::none:
            break;
    }
    return "nothing";
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    // The limit is in bytes of the raw text. Escaping comes after the cut, so an escape sequence
    // is never split, though the quoted result can be longer than 40.
    if (text.size() <= kLongest) {
        return "\"" + escaped(text) + "\"";
    }
    // Cut at a character boundary: the text is UTF-8 and the message must stay so.
    std::size_t cut = kLongest;
    // text[cut] is the first byte left out. If a two-byte letter fills bytes 39 and 40, text[40]
    // is a continuation byte, so cut steps back to 39 and the whole letter is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return "\"" + escaped(text.substr(0, cut)) + "…\"";
}

// A decimal is not converted, even a whole one: 3.0 gives nothing.
std::optional<std::int64_t> integerOf(const toml::node& node) {
    if (const auto* value = node.as_integer()) {
        return value->get();
    }
    return std::nullopt;
}

std::optional<Color> parseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so the short form "#rrggbb" is opaque.
    double channels[4] = {0, 0, 0, 1};
    // The length test above keeps both text[i + 1] and channels[channel] in bounds: i runs over 1,
    // 3, 5 and, in the long form, 7. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and
    // alpha 1.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[channel] = static_cast<double>(high * 16 + low) / 255.0;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string label(std::string_view key) { return "`" + escaped(key) + "`"; }

// The table and the problem list are held by reference and must outlive the reader; the file name
// and `what` are its own copies. The count is taken before the keys are checked, so an unknown key
// makes clean() false.
TableReader::TableReader(const toml::table& table, const std::string& file, std::string what,
                         std::initializer_list<std::string_view> keys, Problems& problems)
    : table_(table),
      file_(file),
      what_(std::move(what)),
      problems_(problems),
      startCount_(problems.count()) {
    for (auto&& [key, value] : table_) {
        bool known = false;
        for (std::string_view allowed : keys) {
            known = known || key.str() == allowed;
        }
        if (!known) {
            std::vector<std::string> names(keys.begin(), keys.end());
            // The place of the key, not of its value, since the key is what is wrong.
            const toml::source_position at = key.source().begin;
            report(SourcePos{file_, static_cast<int>(at.line), static_cast<int>(at.column)},
                   "unknown key " + label(key.str()) + " in " + what_ +
                       (names.empty() ? "; it takes no keys"
                                      : "; expected one of " + listed(names, " or ")));
        }
    }
}

// Null when the key is absent, which is how the reading methods below tell a missing key from a
// wrong value.
const toml::node* TableReader::find(std::string_view key) const { return table_.get(key); }

SourcePos TableReader::pos() const { return positionOf(table_, file_); }

SourcePos TableReader::posOf(const toml::node& node) const { return positionOf(node, file_); }

void TableReader::report(SourcePos pos, std::string message) const {
    problems_.add(std::move(pos), std::move(message));
}

void TableReader::wrong(std::string_view name, const toml::node& value, std::string_view expected,
                        const std::string& found) const {
    report(posOf(value),
           std::string(name) + " must be " + std::string(expected) + ", found " + found);
}

void TableReader::wrongKind(std::string_view name, const toml::node& value,
                            std::string_view expected) const {
    wrong(name, value, expected, kindOf(value));
}

void TableReader::missing(std::string_view key) const {
    // There is no value to point at, so the place is that of the table.
    report(pos(), "missing key " + label(key) + " in " + what_);
}

std::optional<std::string> TableReader::string(std::string_view key, Presence presence,
                                               bool allowEmpty) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        if (presence == Presence::Required) {
            missing(key);
        }
        return std::nullopt;
    }
    const auto* value = node->as_string();
    if (value == nullptr) {
        wrongKind(label(key), *node, allowEmpty ? "a string" : "a non-empty string");
        return std::nullopt;
    }
    // Reached only by callers that pass allowEmpty as false; by default an empty string is a good
    // value.
    if (!allowEmpty && value->get().empty()) {
        wrong(label(key), *node, "a non-empty string", "\"\"");
        return std::nullopt;
    }
    return value->get();
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes. Spaces count as letters of
// the text but end a run: "ab cde" has 6 letters and a longest run of 3. The result is worded to
// follow "must have".
std::optional<std::string> lengthProblem(std::string_view text) {
    std::int64_t letters = 0;
    std::int64_t run = 0;
    std::int64_t longestRun = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) == 0x80U) {
            continue;  // a continuation byte of a UTF-8 letter
        }
        ++letters;
        // Only these four characters end a run; a no-break space, for one, counts as part of the
        // word.
        run = (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    // The total is tested first, so a text that breaks both limits is reported once, for its
    // length.
    if (letters > kMaxTextLetters) {
        return "at most " + std::to_string(kMaxTextLetters) + " letters, found " +
               std::to_string(letters);
    }
    if (longestRun > kMaxWordLetters) {
        return "words of at most " + std::to_string(kMaxWordLetters) +
               " letters without a space, found one of " + std::to_string(longestRun);
    }
    return std::nullopt;
}

std::optional<std::string> TableReader::shownText(std::string_view key, Presence presence) const {
    auto text = string(key, presence);
    if (!text) {
        return text;
    }
    // find cannot give null here, because `string` has just read a value under this key.
    if (const auto problem = lengthProblem(*text)) {
        report(posOf(*find(key)), label(key) + " must have " + *problem);
        return std::nullopt;
    }
    return text;
}

std::optional<double> TableReader::number(std::string_view key, NumberRange range,
                                          Presence presence) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        if (presence == Presence::Required) {
            missing(key);
        }
        return std::nullopt;
    }
    double value = 0;
    // A whole number is accepted where a decimal is expected, so 2 reads the same as 2.0.
    if (const auto integer = integerOf(*node)) {
        value = static_cast<double>(*integer);
    } else if (const auto* real = node->as_floating_point()) {
        value = real->get();
    } else {
        wrongKind(label(key), *node, numberPhrase(range));
        return std::nullopt;
    }
    // With min 0, a value of 0 is refused when aboveMin is set and accepted when it is not. TOML
    // can spell inf and nan, so finiteness is tested as well: with open bounds, the comparisons
    // alone would let infinity through.
    const bool belowMin = range.aboveMin ? !(value > range.min) : !(value >= range.min);
    if (!std::isfinite(value) || belowMin || !(value <= range.max)) {
        wrong(label(key), *node, numberPhrase(range), shownNumber(value));
        return std::nullopt;
    }
    return value;
}

// The bounds are compared with the 64-bit value, so the cast to int at the end cannot lose
// anything.
std::optional<int> wholeNumberOf(const toml::node& node, const TableReader& reader,
                                 std::string_view name, int min, int max) {
    const auto integer = integerOf(node);
    if (!integer) {
        reader.wrongKind(name, node, wholeNumberPhrase(min, max));
        return std::nullopt;
    }
    if (*integer < min) {
        reader.wrong(name, node, wholeNumberPhrase(min, max), std::to_string(*integer));
        return std::nullopt;
    }
    if (*integer > max) {
        // The usual phrase leaves such a max out and would not tell the reader why the number was
        // refused, so the limit is named here.
        if (max >= kMaxFrames) {
            reader.wrong(name, node, "at most " + std::to_string(max), std::to_string(*integer));
        } else {
            reader.wrong(name, node, wholeNumberPhrase(min, max), std::to_string(*integer));
        }
        return std::nullopt;
    }
    return static_cast<int>(*integer);
}

std::optional<int> TableReader::wholeNumber(std::string_view key, int min, int max,
                                            Presence presence) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        if (presence == Presence::Required) {
            missing(key);
        }
        return std::nullopt;
    }
    return wholeNumberOf(*node, *this, label(key), min, max);
}

// Only a TOML boolean will do: 1 or "true" in quotes is reported as the wrong kind.
std::optional<bool> TableReader::flag(std::string_view key) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        return std::nullopt;
    }
    if (const auto* value = node->as_boolean()) {
        return value->get();
    }
    wrongKind(label(key), *node, "true or false");
    return std::nullopt;
}

std::optional<Color> TableReader::colour(std::string_view key) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        return std::nullopt;
    }
    constexpr std::string_view kColour = R"(a colour "#rrggbb" or "#rrggbbaa")";
    const auto* value = node->as_string();
    if (value == nullptr) {
        wrongKind(label(key), *node, kColour);
        return std::nullopt;
    }
    // A string of the wrong form is reported with its text, and the empty result is passed on.
    const auto colour = parseColour(value->get());
    if (!colour) {
        wrong(label(key), *node, kColour, inQuotes(value->get()));
    }
    return colour;
}

// An empty list comes back as an empty vector, which differs from the nothing given for an absent
// key.
std::optional<std::vector<std::string>> TableReader::strings(std::string_view key,
                                                             Presence presence) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        if (presence == Presence::Required) {
            missing(key);
        }
        return std::nullopt;
    }
    const auto* array = node->as_array();
    if (array == nullptr) {
        wrongKind(label(key), *node, "a list of strings");
        return std::nullopt;
    }
    std::vector<std::string> out;
    // One bad item spoils the whole list, but the loop goes on so that each bad item is reported.
    bool good = true;
    for (const toml::node& item : *array) {
        if (const auto* text = item.as_string()) {
            out.push_back(text->get());
        } else {
            wrongKind("each of " + label(key), item, "a string");
            good = false;
        }
    }
    if (!good) {
        return std::nullopt;
    }
    return out;
}

// The result is a position in `words`, so the caller's order of words carries the meaning:
// "center" among "start", "center", "end" gives 1. The match is exact, upper and lower case
// included.
std::optional<std::size_t> TableReader::choice(
    std::string_view key, std::initializer_list<std::string_view> words) const {
    const toml::node* node = find(key);
    if (node == nullptr) {
        return std::nullopt;
    }
    // Quoted up front because both messages below list the allowed words.
    std::vector<std::string> names;
    for (std::string_view word : words) {
        names.push_back("\"" + std::string(word) + "\"");
    }
    const auto* value = node->as_string();
    if (value == nullptr) {
        wrongKind(label(key), *node, listed(names, " or "));
        return std::nullopt;
    }
    std::size_t index = 0;
    for (std::string_view word : words) {
        if (value->get() == word) {
            return index;
        }
        ++index;
    }
    wrong(label(key), *node, listed(names, " or "), inQuotes(value->get()));
    return std::nullopt;
}

}  // namespace sullam::pack::loading
