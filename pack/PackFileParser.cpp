/*
 * Turns the parsed tables of the pack file into the stage, fonts and sounds of the shared
 * `PackDraft`, adding a problem for what it cannot accept and carrying on with the rest.
 * `readPackFile` hands the stage table to `readStage` and each font or sound entry to its own
 * reader. An entry that fails goes into the draft's broken names instead of its content, so that
 * later checks of references can tell a badly written name from one that was never defined.
 */
#include "pack/PackFileParser.h"

#include "pack/TomlReading.h"

namespace sullam::pack::loading {
namespace {

// Numbers and colour that yield no value leave the stage's existing setting in place, so a partial
// table still gives a filled stage.
void readStage(const toml::table& table, const std::string& file, PackDraft& draft,
               Problems& problems) {
    const TableReader reader(table, file, "the stage",
                             {"title", "width", "height", "fps", "background", "root"}, problems);
    StageSpec& stage = draft.content.stage;
    stage.pos = reader.pos();
    stage.title = reader.string("title").value_or("");
    const NumberRange positive{0, kMaxStageSide, true};
    stage.width = reader.number("width", positive).value_or(stage.width);
    stage.height = reader.number("height", positive).value_or(stage.height);
    stage.fps = reader.wholeNumber("fps", 1, 1000).value_or(stage.fps);
    stage.background = reader.colour("background").value_or(stage.background);
    // Without a root name `stage.root` stays as it was; `checkNeeds` skips the root's needs while
    // that name is empty.
    if (const auto root = reader.string("root", Presence::Required, false)) {
        stage.root = *root;
        draft.rootPos = reader.posOf(*reader.find("root"));
    }
}

void readFont(std::string_view key, const toml::node& node, const std::string& file,
              PackDraft& draft, Problems& problems) {
    const auto* table = node.as_table();
    if (table == nullptr) {
        problems.add(positionOf(node, file), "font " + label(key) + " must be a table such as " +
                                                 "[fonts." + escaped(key) +
                                                 "] with a `family`, found " + kindOf(node));
        draft.brokenFonts.emplace(key);
        return;
    }
    const TableReader reader(*table, file, "font " + label(key), {"family", "fallbacks"}, problems);
    Font font;
    font.pos = reader.pos();
    font.key = std::string(key);
    font.family = reader.string("family", Presence::Required, false).value_or("");
    font.fallbacks = reader.strings("fallbacks").value_or(std::vector<std::string>{});
    // The empty family used as a fallback above must not reach the content, so a font with read
    // errors is kept by key alone.
    if (!reader.clean()) {
        draft.brokenFonts.emplace(key);
        return;
    }
    draft.content.fonts.emplace(font.key, std::move(font));
}

void readSound(std::string_view name, const toml::node& node, const std::string& file,
               PackDraft& draft, Problems& problems) {
    const auto* path = node.as_string();
    // Null is tested before `get()`. An empty string fails too, and is shown as "" because its
    // kind alone would not explain the refusal.
    if (path == nullptr || path->get().empty()) {
        problems.add(positionOf(node, file),
                     "sound " + label(name) + " must be a file name such as \"sounds/" +
                         escaped(name) + ".wav\", found " +
                         (path == nullptr ? kindOf(node) : std::string("\"\"")));
        draft.brokenSounds.emplace(name);
        return;
    }
    Sound sound;
    sound.pos = positionOf(node, file);
    sound.name = std::string(name);
    sound.file = path->get();
    draft.content.sounds.emplace(sound.name, std::move(sound));
}

// A key of pack.toml that must hold a table of named entries, like [fonts] or [sounds].
const toml::table* entriesOf(const TableReader& reader, std::string_view key) {
    // Null means either an absent key or a value of the wrong kind; only the second is reported
    // here, and the caller separates them with `has`.
    const toml::node* node = reader.find(key);
    if (node == nullptr) {
        return nullptr;
    }
    const auto* table = node->as_table();
    if (table == nullptr) {
        reader.wrongKind(label(key), *node, "a table [" + std::string(key) + "]");
    }
    return table;
}

}  // namespace

void readPackFile(const toml::table& root, const std::string& file, PackDraft& draft,
                  Problems& problems) {
    const TableReader reader(root, file, file, {"stage", "fonts", "sounds"}, problems);
    if (const toml::node* stage = reader.find("stage")) {
        if (const auto* table = stage->as_table()) {
            readStage(*table, file, draft, problems);
        } else {
            reader.wrongKind("`stage`", *stage, "a table [stage]");
        }
    } else {
        reader.missing("stage");
    }
    if (const toml::table* fonts = entriesOf(reader, "fonts")) {
        for (auto&& [key, value] : *fonts) {
            readFont(key.str(), value, file, draft, problems);
        }
    } else if (reader.has("fonts")) {
        // The key is there but its entries are unknown. Clearing the flag makes `fontKnown` accept
        // any key, so one mistake does not also give a missing-font report for each reference.
        draft.allFontsRead = false;
    }
    if (const toml::table* sounds = entriesOf(reader, "sounds")) {
        for (auto&& [name, value] : *sounds) {
            readSound(name.str(), value, file, draft, problems);
        }
    } else if (reader.has("sounds")) {
        draft.allSoundsRead = false;
    }
}

}  // namespace sullam::pack::loading
