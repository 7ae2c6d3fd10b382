/*
 * Turns the [[symbol]] tables of a parsed TOML file into symbols of the pack draft. The name and
 * frame count are read first, since they make the Timeline that stops, sounds and children are
 * checked against. Mistakes go to the shared Problems list and reading carries on, so one load can
 * report several. The draft also learns what was lost: allSymbolsRead is cleared when a symbol has
 * no usable name or is not a table, and brokenSymbols takes the names of symbols read with
 * mistakes.
 */
#include "pack/SymbolParser.h"

#include "pack/ChildParser.h"
#include "pack/Timeline.h"
#include "pack/TomlReading.h"

#include <algorithm>
#include <iterator>

namespace sullam::pack::loading {
namespace {

// The tables of an array-of-tables key such as [[symbol.child]]; anything else in it
// is reported and skipped.
std::vector<const toml::table*> tablesOf(const TableReader& reader, std::string_view key,
                                         std::string_view header) {
    // The pointers lead into the parsed document, which must outlive this list.
    std::vector<const toml::table*> tables;
    const toml::node* node = reader.find(key);
    if (node == nullptr) {
        return tables;
    }
    const std::string expected = "a list of tables " + std::string(header);
    // A single `[symbol]` header makes a table, not an array, so it is reported here.
    const auto* array = node->as_array();
    if (array == nullptr) {
        reader.wrongKind(label(key), *node, expected);
        return tables;
    }
    for (const toml::node& item : *array) {
        if (const auto* table = item.as_table()) {
            tables.push_back(table);
        } else {
            reader.wrongKind("each " + label(key), item, "a table");
        }
    }
    return tables;
}

void readStops(const TableReader& reader, const Timeline& timeline, Symbol& symbol) {
    const toml::node* node = reader.find("stops");
    if (node == nullptr) {
        return;
    }
    constexpr std::string_view kExpected = R"("all" or a list of frame numbers)";
    if (const auto* word = node->as_string()) {
        if (word->get() != "all") {
            reader.wrong("`stops`", *node, kExpected, inQuotes(word->get()));
        } else if (timeline.known) {
            // Already in order and without repeats, so no sorting is needed. When `frames` was
            // written wrong, that is reported already and no stops are made from a doubtful count.
            for (int frame = 1; frame <= symbol.frames; ++frame) {
                symbol.stops.push_back(frame);
            }
        }
        return;
    }
    const auto* frames = node->as_array();
    if (frames == nullptr) {
        reader.wrongKind("`stops`", *node, kExpected);
        return;
    }
    for (const toml::node& item : *frames) {
        if (const auto frame = timeline.frameOf(item, reader, "each stop")) {
            symbol.stops.push_back(*frame);
        }
    }
    // std::unique drops only equal neighbours, hence the sort: [5, 2, 5] becomes 2, 5, 5 and then
    // 2, 5.
    std::sort(symbol.stops.begin(), symbol.stops.end());
    symbol.stops.erase(std::unique(symbol.stops.begin(), symbol.stops.end()), symbol.stops.end());
}

void readSounds(const TableReader& reader, const Timeline& timeline, Symbol& symbol) {
    for (const toml::table* table : tablesOf(reader, "sound", "[[symbol.sound]]")) {
        const TableReader soundReader(*table, reader.file(), "a frame sound", {"frame", "sound"},
                                      reader.problems());
        FrameSound sound;
        sound.pos = soundReader.pos();
        const toml::node* frame = soundReader.find("frame");
        if (frame == nullptr) {
            soundReader.missing("frame");
        }
        const auto number =
            frame != nullptr ? timeline.frameOf(*frame, soundReader, "`frame`") : std::nullopt;
        // Read even when the frame was wrong, so that both mistakes show in one load.
        const auto name = soundReader.string("sound", Presence::Required, false);
        if (number && name) {
            sound.frame = *number;
            sound.sound = *name;
            symbol.sounds.push_back(std::move(sound));
        }
    }
}

void readSymbol(const toml::table& table, const std::string& file, PackDraft& draft,
                Problems& problems) {
    const TableReader reader(table, file, "a symbol",
                             {"name", "frames", "stops", "button", "hand_cursor", "sound", "child"}, problems);
    Symbol symbol;
    symbol.pos = reader.pos();
    const auto name = reader.string("name", Presence::Required, false);
    const auto frames = reader.wholeNumber("frames", 1, kMaxFrames);
    symbol.name = name.value_or("");
    symbol.frames = frames.value_or(1);
    // The frame count is known when `frames` was read well or left out, which means one frame.
    // When the key is there but was refused, symbol.frames is 1 too, and checking against that
    // would report good frame numbers as wrong.
    const Timeline timeline{name ? "symbol " + label(*name) : std::string("this symbol"),
                            symbol.frames, frames.has_value() || !reader.has("frames")};
    symbol.button = reader.flag("button").value_or(false);
    symbol.handCursor = reader.flag("hand_cursor").value_or(false);
    readStops(reader, timeline, symbol);
    readSounds(reader, timeline, symbol);
    for (const toml::table* child : tablesOf(reader, "child", "[[symbol.child]]")) {
        std::vector<Placement> placements = readChild(*child, file, timeline, problems);
        // Tested before the copies are added, so the list never grows past the limit. The break
        // gives one report instead of one for each further child.
        if (symbol.children.size() + placements.size() > static_cast<std::size_t>(kMaxChildren)) {
            reader.report(positionOf(*child, file),
                          timeline.who + " has more than " + std::to_string(kMaxChildren) +
                              " children from here on, counting each copy of a repeat; "
                              "expected at most " + std::to_string(kMaxChildren));
            break;
        }
        std::move(placements.begin(), placements.end(), std::back_inserter(symbol.children));
    }
    if (!name) {
        // Whatever this symbol was meant to be called, a reference to it is not a
        // mistake of its own.
        draft.allSymbolsRead = false;
        return;
    }
    // The first definition stays. This must come before the clean() test below: both share one
    // name, so mistakes in the second would mark the first as broken.
    const auto earlier = draft.content.symbols.find(*name);
    if (earlier != draft.content.symbols.end()) {
        problems.add(symbol.pos, "symbol " + label(*name) +
                                     " is defined twice; it is first defined at " +
                                     placeOf(earlier->second.pos));
        return;
    }
    // clean() compares the count of the shared list, so a mistake in a frame sound counts against
    // its symbol too. A broken symbol is still stored, which lets a later definition of the same
    // name be caught.
    if (!reader.clean()) {
        draft.brokenSymbols.insert(*name);
    }
    draft.content.symbols.emplace(*name, std::move(symbol));
}

}  // namespace

void readSymbolsFile(const toml::table& root, const std::string& file, PackDraft& draft,
                     Problems& problems) {
    const TableReader reader(root, file, "a symbols file", {"symbol"}, problems);
    // Counted after the reader is made, so that an unknown key, reported by its constructor, does
    // not clear the flag here.
    const std::size_t before = problems.count();
    const std::vector<const toml::table*> symbols = tablesOf(reader, "symbol", "[[symbol]]");
    if (problems.count() != before) {
        draft.allSymbolsRead = false;  // something meant as a symbol could not be read
    }
    for (const toml::table* symbol : symbols) {
        readSymbol(*symbol, file, draft, problems);
    }
}

}  // namespace sullam::pack::loading
