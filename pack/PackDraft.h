#pragma once
// What reading the files hands on to checking the references: the content that was
// read, and what is known to be broken, so that one mistake is reported once and not
// again through everything that refers to it.

#include "pack/ContentSet.h"

#include <set>
#include <string>

namespace sullam::pack::loading {

using NameSet = std::set<std::string, std::less<>>;

struct PackDraft {
    ContentSet content;
    SourcePos rootPos;  // where the stage names its root symbol

    // Defined, but read with errors: references to them are not judged further.
    NameSet brokenSymbols;
    NameSet brokenTopics;
    NameSet brokenFonts;
    NameSet brokenSounds;

    // False when a file could not be parsed at all: what it defines is unknown, so a
    // reference to a missing name may well be to something written there.
    bool allSymbolsRead = true;
    bool allFontsRead = true;
    bool allSoundsRead = true;

    // Whether a reference to `name` may stand: defined (well or not), or possibly
    // written in a part that could not be read.
    bool symbolKnown(std::string_view name) const {
        return !allSymbolsRead || content.symbols.contains(name);
    }
    bool fontKnown(std::string_view key) const {
        return !allFontsRead || content.fonts.contains(key) || brokenFonts.contains(key);
    }
    // A topic file of this key was found, read well or not.
    bool topicKnown(std::string_view key) const {
        return content.topics.contains(key) || brokenTopics.contains(key);
    }
    bool soundKnown(std::string_view name) const {
        return !allSoundsRead || content.sounds.contains(name) || brokenSounds.contains(name);
    }
};

}  // namespace sullam::pack::loading
