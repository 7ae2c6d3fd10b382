#include "pack/NeedsCheck.h"

#include "pack/TomlReading.h"
#include "pack/TopicFields.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace sullam::pack::loading {
namespace {

struct Found {
    const Placement* child = nullptr;
    const Placement* top = nullptr;  // the child of the searched symbol that holds it
    bool uncertain = false;          // the search passed something broken: a miss proves nothing
};

// Finds a named child on a frame the way the display does: in tree order, looking
// into unnamed instances of symbols (as they stand on their first frame), passing over
// the children that the topic's quiz does not place.
class ChildSearch {
public:
    ChildSearch(const PackDraft& draft, const std::string& name, const std::string& topic)
        : draft_(draft), name_(name), topic_(topic) {}

    Found on(const Symbol& symbol, int frame, int depth = 0) {
        Found result;
        for (const Placement& child : symbol.children) {
            if (frame < child.first || frame > child.last || !child.shownIn(topic_)) {
                continue;
            }
            if (child.name == name_) {
                return Found{&child, &child, false};
            }
            const auto* ref = std::get_if<InstanceRef>(&child.art);
            if (!child.name.empty() || ref == nullptr) {
                continue;
            }
            const Found inner = inside(ref->symbol, depth + 1);
            if (inner.child != nullptr) {
                return Found{inner.child, &child, false};
            }
            result.uncertain = result.uncertain || inner.uncertain;
        }
        return result;
    }

private:
    Found inside(const std::string& container, int depth) {
        const Symbol* symbol = draft_.content.symbol(container);
        // Deeper than the loader allows is reported as such; the search stops there.
        if (symbol == nullptr || draft_.brokenSymbols.contains(container) || depth > kMaxNesting) {
            return Found{nullptr, nullptr, true};
        }
        const auto known = searched_.find(symbol);
        if (known != searched_.end()) {
            return known->second;  // also ends a loop of containers, reported elsewhere
        }
        searched_.emplace(symbol, Found{});
        const Found found = on(*symbol, 1, depth);
        searched_[symbol] = found;
        return found;
    }

    const PackDraft& draft_;
    const std::string& name_;
    const std::string& topic_;
    std::map<const Symbol*, Found> searched_;
};

std::string framesText(int frames) {
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

std::string artKind(const Art& art) {
    if (const auto* shape = std::get_if<ShapeArt>(&art)) {
        return shape->kind == ShapeArt::Kind::Rect ? "a rect" : "an ellipse";
    }
    if (std::holds_alternative<SvgArt>(art)) {
        return "an svg";
    }
    if (std::holds_alternative<TextArt>(art)) {
        return "a text";
    }
    return "an instance";
}

// How one need is spoken of in its reports.
struct Wording {
    std::string neededBy;  // " (needed by the quiz's screen 2)"
    std::string inQuiz;    // " in the quiz of topic `alnahall`", or nothing
};

void checkFound(const PackDraft& draft, const Need& need, const Placement& child,
                const std::string& where, const Wording& words, Problems& problems) {
    const auto* ref = std::get_if<InstanceRef>(&child.art);
    if (ref == nullptr) {
        problems.add(child.pos, where + " is " + artKind(child.art) +
                                    ", not an instance of a symbol" + words.neededBy);
        return;
    }
    const Symbol* target = draft.content.symbol(ref->symbol);
    if (target == nullptr || draft.brokenSymbols.contains(ref->symbol)) {
        return;  // its own problem has been reported
    }
    const std::string instance = where + " is an instance of " + label(target->name);
    if (target->frames < need.minFrames) {
        problems.add(child.pos, instance + ", which has " + framesText(target->frames) +
                                    ", fewer than " + std::to_string(need.minFrames) +
                                    words.neededBy);
    }
    if (need.button && !target->button) {
        problems.add(child.pos, instance + ", which is not a control; give " +
                                    label(target->name) + " button = true" + words.neededBy);
    }
}

// The found child's placement must last to the span's end; otherwise it is reported
// as missing on the first frame after it, or as split when another takes over there.
bool checkSpan(const PackDraft& draft, const Need& need, const Symbol& symbol, const Found& found,
               const Wording& words, Problems& problems) {
    if (need.spanLast == 0 || found.top->last >= need.spanLast) {
        return true;
    }
    const int next = found.top->last + 1;
    const std::string span = "frames " + std::to_string(need.spanFirst) + " to " +
                             std::to_string(need.spanLast);
    ChildSearch search(draft, need.instance, need.topic);
    const Found after = search.on(symbol, next);
    if (after.child != nullptr) {
        problems.add(found.top->pos,
                     label(need.instance) + " must stand on " + span + " of symbol " +
                         label(symbol.name) + " as one object" + words.inQuiz +
                         ", but this placement ends on frame " + std::to_string(found.top->last) +
                         " and another (" + placeOf(after.top->pos) + ") takes over on frame " +
                         std::to_string(next) + words.neededBy);
    } else if (!after.uncertain) {
        problems.add(symbol.pos, "symbol " + label(symbol.name) + " frame " + std::to_string(next) +
                                     " has no " + (need.button ? "control " : "child ") +
                                     label(need.instance) + words.inQuiz + ", which must stand on " +
                                     span + " as one object" + words.neededBy);
    }
    return false;
}

void checkChild(const PackDraft& draft, const Need& need, const Symbol& symbol,
                const Wording& words, Problems& problems) {
    ChildSearch search(draft, need.instance, need.topic);
    const Found found = search.on(symbol, need.frame);
    const std::string where = label(need.instance) + " on frame " + std::to_string(need.frame) +
                              " of symbol " + label(symbol.name);
    if (need.absent) {
        if (found.child != nullptr) {
            problems.add(found.child->pos, where + " must not be there" + words.inQuiz + ": " +
                                               (need.why.empty() ? std::string("the program has no use for it") : need.why));
        }
        return;
    }
    if (found.child == nullptr) {
        if (!found.uncertain) {
            problems.add(symbol.pos, "symbol " + label(symbol.name) + " frame " +
                                         std::to_string(need.frame) + " has no " +
                                         (need.button ? "control " : "child ") +
                                         label(need.instance) + words.inQuiz + words.neededBy);
        }
        return;
    }
    if (checkSpan(draft, need, symbol, found, words, problems)) {
        checkFound(draft, need, *found.child, where, words, problems);
    }
}

// The topic-relative texts that `symbol` can show in `topic`'s quiz, on any frame and
// through its instances: each field with the first place that shows it. An explicit
// walk: nesting is bounded by the loader, but this runs before that is known.
std::vector<std::pair<std::string, SourcePos>> fieldsShown(const PackDraft& draft,
                                                           const Symbol& symbol,
                                                           const std::string& topic) {
    std::vector<std::pair<std::string, SourcePos>> fields;
    std::set<std::string, std::less<>> seenFields;
    std::unordered_set<const Symbol*> visited{&symbol};
    std::vector<const Symbol*> pending{&symbol};
    while (!pending.empty()) {
        const Symbol* next = pending.back();
        pending.pop_back();
        for (const Placement& child : next->children) {
            if (!child.shownIn(topic)) {
                continue;
            }
            if (const auto* text = std::get_if<TextArt>(&child.art)) {
                if (text->topicRelative() && seenFields.insert(text->topicField).second) {
                    fields.emplace_back(text->topicField, child.pos);
                }
            } else if (const auto* ref = std::get_if<InstanceRef>(&child.art)) {
                const Symbol* inner = draft.content.symbol(ref->symbol);
                if (inner != nullptr && visited.insert(inner).second) {
                    pending.push_back(inner);
                }
            }
        }
    }
    return fields;
}

// One line per lack: fields that fail for the same reason (a topic with no questions
// yet lacks them all) are named together.
void checkTopicFields(const PackDraft& draft, const Need& need, const Symbol& symbol,
                      const Wording& words, Problems& problems) {
    const TopicTexts* topic = draft.content.topic(need.topic);
    if (topic == nullptr) {
        return;
    }
    struct Lack {
        std::string field;
        SourcePos shownAt;
        int more = 0;
    };
    std::vector<std::pair<std::string, Lack>> lacks;
    for (const auto& [field, pos] : fieldsShown(draft, symbol, need.topic)) {
        const auto parsed = parseTopicField(field);
        if (!parsed) {
            continue;  // reported where it was read
        }
        const FieldText found = textOf(*topic, *parsed);
        if (found.text) {
            continue;
        }
        auto same = std::find_if(lacks.begin(), lacks.end(),
                                 [&](const auto& lack) { return lack.first == found.problem; });
        if (same == lacks.end()) {
            lacks.emplace_back(found.problem, Lack{field, pos, 0});
        } else {
            ++same->second.more;
        }
    }
    for (const auto& [problem, lack] : lacks) {
        std::string more;
        if (lack.more > 0) {
            more = " and " + std::to_string(lack.more) + " more of its fields";
        }
        problems.add(topic->pos, problem + "; " + placeOf(lack.shownAt) + " shows its " +
                                     label(lack.field) + more + words.neededBy);
    }
}

void checkNeed(const PackDraft& draft, const Need& need, const Symbol& symbol, const Wording& words,
               Problems& problems) {
    const std::string name = "symbol " + label(symbol.name);
    const int lastFrame = std::max(need.frame, need.spanLast);
    if (lastFrame > symbol.frames) {
        problems.add(symbol.pos, name + " has no frame " + std::to_string(lastFrame) + words.neededBy);
        return;
    }
    if (need.topicFields) {
        checkTopicFields(draft, need, symbol, words, problems);
        return;
    }
    if (need.instance.empty()) {
        if (symbol.frames < need.minFrames) {
            problems.add(symbol.pos, name + " has " + framesText(symbol.frames) + ", fewer than " +
                                         std::to_string(need.minFrames) + words.neededBy);
        }
        return;
    }
    checkChild(draft, need, symbol, words, problems);
}

}  // namespace

void checkNeeds(const PackDraft& draft, const ContentNeeds& needs, Problems& problems) {
    // A missing symbol is reported once, however many needs it fails.
    struct Missing {
        std::string firstWhy;
        int more = 0;
    };
    std::map<std::string, Missing, std::less<>> missing;
    std::set<std::string, std::less<>> missingTopics;
    for (const Need& need : needs.all()) {
        // The root's needs are declared before pack.toml says which symbol is the root;
        // when it says none, that has been reported and the needs cannot be judged.
        const std::string& symbolName = need.symbol.empty() ? draft.content.stage.root : need.symbol;
        if (symbolName.empty()) {
            continue;
        }
        const Wording words{
            " (needed by " + (need.why.empty() ? std::string("the program") : need.why) + ")",
            need.topic.empty() ? std::string() : " in the quiz of topic " + label(need.topic)};
        if (!need.topic.empty() && !draft.topicKnown(need.topic)) {
            if (missingTopics.insert(need.topic).second) {
                problems.add(SourcePos{"topics", 0, 0},
                             "no topic " + label(need.topic) + " (looked for topics/" +
                                 escaped(need.topic) + ".toml)" + words.neededBy);
            }
            continue;
        }
        if (draft.brokenTopics.contains(need.topic)) {
            continue;  // what the topic holds is not known
        }
        const Symbol* symbol = draft.content.symbol(symbolName);
        if (symbol == nullptr) {
            // A root named but missing has been reported where pack.toml names it.
            if (!draft.symbolKnown(symbolName) && symbolName != draft.content.stage.root) {
                auto [entry, fresh] = missing.try_emplace(symbolName, Missing{need.why, 0});
                entry->second.more += fresh ? 0 : 1;
            }
            continue;
        }
        if (!draft.brokenSymbols.contains(symbolName)) {
            checkNeed(draft, need, *symbol, words, problems);
        }
    }
    for (const auto& [name, lack] : missing) {
        std::string by = lack.firstWhy.empty() ? std::string("the program") : lack.firstWhy;
        if (lack.more > 0) {
            by += " and " + std::to_string(lack.more) + (lack.more == 1 ? " other need" : " other needs");
        }
        problems.add(SourcePos{"symbols", 0, 0}, "no symbol named " + label(name) + " (needed by " + by + ")");
    }
}

}  // namespace sullam::pack::loading
