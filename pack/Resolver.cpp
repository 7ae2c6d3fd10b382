#include "pack/Resolver.h"

#include "pack/PackFiles.h"
#include "pack/TomlReading.h"
#include "pack/TopicFields.h"

namespace sullam::pack::loading {
namespace {

template <typename Map>
std::string namesOf(const Map& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(escaped(entry.first));
    }
    return listed(names, " or ");
}

void resolveFonts(PackDraft& draft, const FontResolver& resolver, Problems& problems) {
    for (auto& [key, font] : draft.content.fonts) {
        if (!resolver) {
            // Without a resolver (tools that never draw) the family stands as written.
            font.resolvedFamily = font.family;
            continue;
        }
        std::vector<std::string> tried{font.family};
        tried.insert(tried.end(), font.fallbacks.begin(), font.fallbacks.end());
        for (const std::string& family : tried) {
            if (const auto found = resolver(family); found && !found->empty()) {
                font.resolvedFamily = *found;
                break;
            }
        }
        if (font.resolvedFamily.empty()) {
            std::vector<std::string> names;
            for (const std::string& family : tried) {
                names.push_back(inQuotes(family));
            }
            problems.add(font.pos,
                         "no installed font for " + label(key) + "; tried " + listed(names, ", "));
        }
    }
}

void resolveSounds(PackDraft& draft, PackFiles& files, Problems& problems) {
    for (auto& [name, sound] : draft.content.sounds) {
        const FileCheck& check = files.check(sound.file);
        if (check.problem.empty()) {
            sound.path = check.path;
        } else {
            problems.add(sound.pos, "sound " + label(name) + ": " + check.problem);
        }
    }
}

void resolveText(PackDraft& draft, TextArt& text, const SourcePos& pos, Problems& problems) {
    if (!draft.fontKnown(text.font)) {
        problems.add(pos, "unknown font " + label(text.font) +
                              (draft.content.fonts.empty()
                                   ? "; pack.toml defines no fonts"
                                   : "; expected one of " + namesOf(draft.content.fonts)));
    }
    if (text.topicKey.empty() || draft.brokenTopics.contains(text.topicKey)) {
        return;
    }
    const TopicTexts* topic = draft.content.topic(text.topicKey);
    if (topic == nullptr) {
        problems.add(pos, "no topic " + label(text.topicKey) + " (looked for topics/" +
                              escaped(text.topicKey) + ".toml)");
        return;
    }
    const auto field = parseTopicField(text.topicField);
    if (!field) {
        return;  // already reported where the field was read
    }
    const FieldText found = textOf(*topic, *field);
    if (found.text) {
        text.text = *found.text;
    } else {
        problems.add(pos, "`field` " + inQuotes(text.topicField) + ": " + found.problem);
    }
}

void checkTopicFilter(const PackDraft& draft, const Placement& child, Problems& problems) {
    for (const auto* keys : {&child.onlyTopics, &child.exceptTopics}) {
        for (const std::string& key : *keys) {
            if (!draft.topicKnown(key)) {
                problems.add(child.pos, std::string(keys == &child.onlyTopics ? "`topics`" : "`except_topics`") +
                                            " names no topic " + label(key) + " (looked for topics/" +
                                            escaped(key) + ".toml)");
            }
        }
    }
}

void resolveChild(PackDraft& draft, Placement& child, PackFiles& files, Problems& problems) {
    checkTopicFilter(draft, child, problems);
    if (const auto* ref = std::get_if<InstanceRef>(&child.art)) {
        if (!draft.symbolKnown(ref->symbol)) {
            problems.add(child.pos, "no symbol named " + label(ref->symbol));
        }
    } else if (auto* svg = std::get_if<SvgArt>(&child.art)) {
        const FileCheck& check = files.check(svg->file);
        if (check.problem.empty()) {
            svg->path = check.path;
        } else {
            problems.add(child.pos, check.problem);
        }
    } else if (auto* text = std::get_if<TextArt>(&child.art)) {
        resolveText(draft, *text, child.pos, problems);
    }
}

void resolveSymbols(PackDraft& draft, PackFiles& files, Problems& problems) {
    for (auto& [name, symbol] : draft.content.symbols) {
        for (const FrameSound& sound : symbol.sounds) {
            if (!draft.soundKnown(sound.sound)) {
                problems.add(sound.pos,
                             "unknown sound " + label(sound.sound) +
                                 (draft.content.sounds.empty()
                                      ? "; pack.toml [sounds] names none"
                                      : "; expected one of " + namesOf(draft.content.sounds)));
            }
        }
        for (Placement& child : symbol.children) {
            resolveChild(draft, child, files, problems);
        }
    }
}

}  // namespace

void resolveReferences(PackDraft& draft, const FontResolver& fonts, Problems& problems) {
    PackFiles files(draft.content.dir);
    const StageSpec& stage = draft.content.stage;
    if (!stage.root.empty() && !draft.symbolKnown(stage.root)) {
        problems.add(draft.rootPos,
                     "no symbol named " + label(stage.root) + " for the stage's root");
    }
    resolveFonts(draft, fonts, problems);
    resolveSounds(draft, files, problems);
    resolveSymbols(draft, files, problems);
    reportCycles(draft, problems);
}

}  // namespace sullam::pack::loading
