/*
 * Follows the names used in a parsed pack and writes what they lead to back into the draft. Fonts
 * go their own way: resolveFonts works on a copy of the font map and fills a Problems of its own,
 * so it can run on another thread, and takeResolvedFonts merges its result afterwards.
 * resolveReferences does the rest, first the sounds, then the children of the symbols, then loops
 * and nesting. A name that leads nowhere is added to the problems and the work goes on, so one run
 * can report many mistakes.
 */
#include "pack/Resolver.h"

#include "pack/Limits.h"
#include "pack/MediaChecks.h"
#include "pack/PackFiles.h"
#include "pack/TomlReading.h"
#include "pack/TopicFields.h"

#include <map>

namespace sullam::pack::loading {
namespace {

// The keys come from the content, so they are escaped before they go into a message. Keys `body`
// and `title` give "body or title".
template <typename Map>
std::string namesOf(const Map& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(escaped(entry.first));
    }
    return listed(names, " or ");
}

}  // namespace

ResolvedFonts resolveFonts(std::map<std::string, Font, std::less<>> fonts, const FontResolver& resolver) {
    ResolvedFonts resolved;
    for (auto& [key, font] : fonts) {
        if (!resolver) {
            // Without a resolver (tools that never draw) the family stands as written.
            resolved.families[key] = font.family;
            continue;
        }
        // The font's own family is tried first, then the fallbacks in their order, and the loop
        // stops at the first match. With family A and fallbacks B and C, where the resolver finds
        // nothing for A but something for B, C is not asked for.
        std::vector<std::string> tried{font.family};
        tried.insert(tried.end(), font.fallbacks.begin(), font.fallbacks.end());
        bool found = false;
        for (const std::string& family : tried) {
            // An empty name from the resolver counts as no match, so the next family is tried.
            if (const auto match = resolver(family); match && !match->empty()) {
                resolved.families[key] = *match;
                found = true;
                break;
            }
        }
        if (!found) {
            std::vector<std::string> names;
            for (const std::string& family : tried) {
                names.push_back(inQuotes(family));
            }
            resolved.problems.add(font.pos,
                                  "no installed font for " + label(key) + "; tried " + listed(names, ", "));
        }
    }
    return resolved;
}

void takeResolvedFonts(PackDraft& draft, ResolvedFonts resolved, Problems& problems) {
    for (auto& [key, family] : resolved.families) {
        // Looked up with find, not with the index operator, so a key that the draft lacks is
        // passed over and creates no font.
        if (const auto font = draft.content.fonts.find(key); font != draft.content.fonts.end()) {
            font->second.resolvedFamily = std::move(family);
        }
    }
    // sorted returns a copy, so its strings can be moved out. Passing them through add puts them
    // under the same repeat rule as the other problems.
    for (LoadError& problem : resolved.problems.sorted()) {
        problems.add(std::move(problem.pos), std::move(problem.message));
    }
}

namespace {

void resolveSounds(PackDraft& draft, PackFiles& files, Problems& problems) {
    for (auto& [name, sound] : draft.content.sounds) {
        const FileCheck& check = files.check(sound.file, kMaxSoundBytes);
        // A copy, because `check` refers to the entry that PackFiles keeps for this name, while
        // this text may be replaced below.
        std::string problem = check.problem;
        if (problem.empty()) {
            const auto bytes = readWhole(check.path);
            // A failed read and a failed decoding both become a reason in `decoding`, so one
            // message serves for both; an empty optional means the sound passed.
            const auto decoding = bytes ? wavProblem(*bytes) : std::string("it cannot be read");
            if (decoding) {
                problem = "file " + label(sound.file) + " is not a sound the game can play: " +
                          *decoding + "; expected a WAV file of 16-bit PCM";
            }
        }
        // The path is filled in only for a sound that passed; otherwise the problem is reported at
        // the place of the sound's entry.
        if (problem.empty()) {
            sound.path = check.path;
        } else {
            problems.add(sound.pos, "sound " + label(name) + ": " + problem);
        }
    }
}

// Pictures are judged once each, however many children show them.
class SvgJudge {
public:
    // Both arguments are kept by reference and must outlive the judge.
    SvgJudge(PackFiles& files, const SvgChecker& checker) : files_(files), checker_(checker) {}

    // The picture's path, or the problem with it as a message.
    FileCheck judge(const std::string& written) {
        const auto known = judged_.find(written);
        if (known != judged_.end()) {
            return known->second;
        }
        // A copy, since a failed test below replaces it. The tests run in order, and one runs only
        // when those before it found nothing: the file itself, then declarations and size in the
        // raw text, then the full parse by the checker. An unsuitable text is thus turned away
        // before it reaches the parser.
        FileCheck check = files_.check(written, kMaxSvgBytes);
        if (check.problem.empty()) {
            const auto text = readWhole(check.path);
            std::optional<std::string> problem =
                text ? svgDeclarationProblem(*text) : std::string("it cannot be read");
            if (!problem && text) {
                problem = svgSizeProblem(*text);
            }
            // An empty checker tests as false; the picture then passes on the text tests alone.
            if (!problem && checker_) {
                problem = checker_(check.path);
            }
            if (problem) {
                check = {{}, "file " + label(written) + " is not a picture the game can draw: " +
                                 escaped(*problem)};
            }
        }
        // Failures are kept as well, so a second child showing the same bad picture gets the same
        // message, reported at its own place, without another parse.
        return judged_.emplace(written, std::move(check)).first->second;
    }

private:
    PackFiles& files_;
    const SvgChecker& checker_;
    std::map<std::string, FileCheck, std::less<>> judged_;
};

void resolveText(PackDraft& draft, TextArt& text, const SourcePos& pos, Problems& problems) {
    // The font and the topic are judged independently: a text with both wrong gets two problems.
    if (!draft.fontKnown(text.font)) {
        problems.add(pos, "unknown font " + label(text.font) +
                              (draft.content.fonts.empty()
                                   ? "; pack.toml defines no fonts"
                                   : "; expected one of " + namesOf(draft.content.fonts) +
                                         ", which pack.toml defines"));
    }
    // An empty key means that the text names no topic. A topic in brokenTopics has a file that
    // could not be parsed, which has its own problem already; calling it missing here would
    // mislead.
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
    // The result holds either the text, which is copied into the child, or the reason why this
    // topic has none for the field.
    const FieldText found = textOf(*topic, *field);
    if (found.text) {
        text.text = *found.text;
    } else {
        problems.add(pos, "`field` " + inQuotes(text.topicField) + ": " + found.problem);
    }
}

void checkTopicFilter(const PackDraft& draft, const Placement& child, Problems& problems) {
    // The two lists are walked by address, so that the message can tell by comparing pointers
    // whether the unknown key stands in `topics` or in `except_topics`.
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

void resolveChild(PackDraft& draft, Placement& child, SvgJudge& svgs, Problems& problems) {
    checkTopicFilter(draft, child, problems);
    // The art is one of several alternatives. An instance is checked by name, a picture gets its
    // path and a text gets its words; another kind would pass through untouched.
    if (const auto* ref = std::get_if<InstanceRef>(&child.art)) {
        if (!draft.symbolKnown(ref->symbol)) {
            problems.add(child.pos, "no symbol named " + label(ref->symbol));
        }
    } else if (auto* svg = std::get_if<SvgArt>(&child.art)) {
        const FileCheck check = svgs.judge(svg->file);
        if (check.problem.empty()) {
            svg->path = check.path;
        } else {
            problems.add(child.pos, check.problem);
        }
    } else if (auto* text = std::get_if<TextArt>(&child.art)) {
        resolveText(draft, *text, child.pos, problems);
    }
}

void resolveSymbols(PackDraft& draft, SvgJudge& svgs, Problems& problems) {
    for (auto& [name, symbol] : draft.content.symbols) {
        // A frame sound has a place of its own, so the problem points at it and not at the symbol.
        for (const FrameSound& sound : symbol.sounds) {
            if (!draft.soundKnown(sound.sound)) {
                problems.add(sound.pos,
                             "unknown sound " + label(sound.sound) +
                                 (draft.content.sounds.empty()
                                      ? "; pack.toml [sounds] names none"
                                      : "; expected one of " + namesOf(draft.content.sounds) +
                                            ", which pack.toml [sounds] names"));
            }
        }
        for (Placement& child : symbol.children) {
            resolveChild(draft, child, svgs, problems);
        }
    }
}

}  // namespace

void resolveReferences(PackDraft& draft, const SvgChecker& svgChecker,
                       Problems& problems) {
    PackFiles files(draft.content.dir);
    const StageSpec& stage = draft.content.stage;
    // An empty root is passed over here, with no problem added.
    if (!stage.root.empty() && !draft.symbolKnown(stage.root)) {
        problems.add(draft.rootPos,
                     "no symbol named " + label(stage.root) + " for the stage's root");
    }
    resolveSounds(draft, files, problems);
    // Uses the same PackFiles as the sounds, and is declared after it because it holds a reference
    // to it.
    SvgJudge svgs(files, svgChecker);
    resolveSymbols(draft, svgs, problems);
    reportCycles(draft, problems);
    reportOversizedNesting(draft, problems);
}

}  // namespace sullam::pack::loading
