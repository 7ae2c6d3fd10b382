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
    std::string why;  // who needs it: "the quiz's screen 2"
};

// One unmet need, kept until every need is checked, so that the needs that fail alike
// (the same place, symbol, instance and kind of lack; many pages of one panel, or one
// control in the quiz of every topic) are reported once, with their frames as runs and
// their needers counted. A lack that no other shares reads as it always has.
struct Lack {
    enum class Kind {
        Missing,    // `subject` frame F has/have `object` [in the quiz …] `tail` (needed by …)
        Found,      // `subject` on frame F `object` (needed by …)
        Absent,     // `subject` on frame F `object` [in the quiz …]: why
        NoFrame,    // `subject` has no frame F (needed by …)
        Whole,      // `subject` [in the quiz …] `tail` (needed by …)
    };
    SourcePos pos;
    Kind kind = Kind::Whole;
    std::string subject, object, tail;  // the words that all the folded needs share
    int frame = 0;
    std::string topic;
    std::string why;
};

// "frame 4", or "frames 2-16, 20-35, 40" with at most eight runs, the last kept.
std::string frameRuns(const std::vector<int>& frames) {
    if (frames.size() == 1) {
        return "frame " + std::to_string(frames.front());
    }
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < frames.size();) {
        std::size_t j = i;
        while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) {
            ++j;
        }
        runs.push_back(std::to_string(frames[i]) + (j > i ? "-" + std::to_string(frames[j]) : ""));
        i = j + 1;
    }
    constexpr std::size_t kShownRuns = 8;
    if (runs.size() > kShownRuns) {
        const std::string last = runs.back();
        runs.resize(kShownRuns - 1);
        runs.push_back("…");
        runs.push_back(last);
    }
    return "frames " + listed(runs, ", ");
}

std::string inQuizText(const std::vector<std::string>& topics) {
    if (topics.empty()) {
        return {};
    }
    if (topics.size() == 1) {
        return " in the quiz of topic " + label(topics.front());
    }
    if (topics.size() > 3) {
        return " in the quizzes of " + std::to_string(topics.size()) + " topics (" + label(topics.front()) +
               " and " + std::to_string(topics.size() - 1) + " more)";
    }
    std::vector<std::string> labels;
    for (const std::string& topic : topics) {
        labels.push_back(label(topic));
    }
    return " in the quizzes of topics " + listed(labels);
}

// Who needs it: one, a short list, or the first and a count.
std::string neededByText(const std::vector<std::string>& whys) {
    const auto named = [](const std::string& why) { return why.empty() ? std::string("the program") : why; };
    if (whys.size() > 3) {
        return " (needed by " + named(whys.front()) + " and " + std::to_string(whys.size() - 1) + " other needs)";
    }
    std::vector<std::string> all;
    for (const std::string& why : whys) {
        all.push_back(named(why));
    }
    return " (needed by " + listed(all) + ")";
}

class LackReport {
public:
    void add(Lack lack) {
        const std::string key = placeOf(lack.pos) + '\0' + std::to_string(static_cast<int>(lack.kind)) + '\0' +
                                lack.subject + '\0' + lack.object + '\0' + lack.tail;
        const auto [at, fresh] = groupOf_.try_emplace(key, groups_.size());
        if (fresh) {
            groups_.emplace_back();
        }
        groups_[at->second].push_back(std::move(lack));
    }

    void reportTo(Problems& problems) const {
        for (const std::vector<Lack>& group : groups_) {
            problems.add(group.front().pos, text(group));
        }
    }

private:
    template <typename T>
    static void addOnce(std::vector<T>& items, const T& item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(item);
        }
    }

    static std::string text(const std::vector<Lack>& group) {
        std::vector<int> frames;
        std::vector<std::string> topics, whys;
        for (const Lack& lack : group) {
            addOnce(frames, lack.frame);
            if (!lack.topic.empty()) {
                addOnce(topics, lack.topic);
            }
            addOnce(whys, lack.why);
        }
        std::sort(frames.begin(), frames.end());
        const Lack& first = group.front();
        switch (first.kind) {
            case Lack::Kind::Missing:
                return first.subject + " " + frameRuns(frames) + (frames.size() == 1 ? " has " : " have ") +
                       first.object + inQuizText(topics) + first.tail + neededByText(whys);
            case Lack::Kind::Found:
                return first.subject + " on " + frameRuns(frames) + first.object + neededByText(whys);
            case Lack::Kind::Absent: {
                std::string reasons = whys.front().empty() ? std::string("the program has no use for it") : whys.front();
                if (whys.size() > 1) {
                    reasons += " (and " + std::to_string(whys.size() - 1) + " more like it)";
                }
                return first.subject + " on " + frameRuns(frames) + first.object + inQuizText(topics) + ": " + reasons;
            }
            case Lack::Kind::NoFrame: {
                const std::string no = frameRuns(frames);
                return first.subject + " has no " + no + neededByText(whys);
            }
            case Lack::Kind::Whole:
                break;
        }
        return first.subject + inQuizText(topics) + first.tail + neededByText(whys);
    }

    std::map<std::string, std::size_t> groupOf_;
    std::vector<std::vector<Lack>> groups_;  // in the order of their first lack
};

// The symbol's place, when it stands in another file than `from`: where to mend it.
std::string placeBeside(const Symbol& target, const SourcePos& from) {
    return target.pos.file == from.file ? std::string() : " (" + placeOf(target.pos) + ")";
}

void checkFound(const PackDraft& draft, const Need& need, const Symbol& symbol, const Placement& child,
                const Wording& words, LackReport& lacks) {
    const Lack found{child.pos, Lack::Kind::Found, label(need.instance), " of symbol " + label(symbol.name), "",
                     need.frame, "", words.why};
    const auto* ref = std::get_if<InstanceRef>(&child.art);
    if (ref == nullptr) {
        Lack lack = found;
        lack.object += " is " + artKind(child.art) + ", not an instance of a symbol";
        lacks.add(std::move(lack));
        return;
    }
    const Symbol* target = draft.content.symbol(ref->symbol);
    if (target == nullptr || draft.brokenSymbols.contains(ref->symbol)) {
        return;  // its own problem has been reported
    }
    const std::string instance = " is an instance of " + label(target->name) + placeBeside(*target, child.pos);
    if (target->frames < need.minFrames) {
        Lack lack = found;
        lack.object += instance + ", which has " + framesText(target->frames) + ", fewer than " +
                      std::to_string(need.minFrames);
        lacks.add(std::move(lack));
    }
    if (need.button && !target->button) {
        Lack lack = found;
        lack.object += instance + ", which is not a control; give " + label(target->name) + " button = true";
        lacks.add(std::move(lack));
    }
}

// The found child's placement must last to the span's end; otherwise it is reported
// as missing on the first frame after it, or as split when another takes over there.
bool checkSpan(const PackDraft& draft, const Need& need, const Symbol& symbol, const Found& found,
               const Wording& words, LackReport& lacks) {
    if (need.spanLast == 0 || found.top->last >= need.spanLast) {
        return true;
    }
    const int next = found.top->last + 1;
    const std::string span = "frames " + std::to_string(need.spanFirst) + " to " +
                             std::to_string(need.spanLast);
    ChildSearch search(draft, need.instance, need.topic);
    const Found after = search.on(symbol, next);
    if (after.child != nullptr) {
        lacks.add(Lack{found.top->pos, Lack::Kind::Whole,
                       label(need.instance) + " must stand on " + span + " of symbol " + label(symbol.name) +
                           " as one object",
                       "",
                       ", but this placement ends on frame " + std::to_string(found.top->last) + " and another (" +
                           placeOf(after.top->pos) + ") takes over on frame " + std::to_string(next),
                       0, need.topic, words.why});
    } else if (!after.uncertain) {
        lacks.add(Lack{symbol.pos, Lack::Kind::Missing, "symbol " + label(symbol.name),
                       std::string("no ") + (need.button ? "control " : "child ") + label(need.instance),
                       ", which must stand on " + span + " as one object", next, need.topic, words.why});
    }
    return false;
}

void checkChild(const PackDraft& draft, const Need& need, const Symbol& symbol,
                const Wording& words, LackReport& lacks) {
    ChildSearch search(draft, need.instance, need.topic);
    const Found found = search.on(symbol, need.frame);
    if (need.absent) {
        if (found.child != nullptr) {
            lacks.add(Lack{found.child->pos, Lack::Kind::Absent, label(need.instance),
                           " of symbol " + label(symbol.name) + " must not be there", "", need.frame, need.topic,
                           need.why});
        }
        return;
    }
    if (found.child == nullptr) {
        if (!found.uncertain) {
            lacks.add(Lack{symbol.pos, Lack::Kind::Missing, "symbol " + label(symbol.name),
                           std::string("no ") + (need.button ? "control " : "child ") + label(need.instance), "",
                           need.frame, need.topic, words.why});
        }
        return;
    }
    if (checkSpan(draft, need, symbol, found, words, lacks)) {
        checkFound(draft, need, symbol, *found.child, words, lacks);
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
    struct FieldLack {
        std::string field;
        SourcePos shownAt;
        int more = 0;
    };
    std::vector<std::pair<std::string, FieldLack>> lacks;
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
            lacks.emplace_back(found.problem, FieldLack{field, pos, 0});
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
                                     label(lack.field) + more + neededByText({words.why}));
    }
}

void checkNeed(const PackDraft& draft, const Need& need, const Symbol& symbol, const Wording& words,
               Problems& problems, LackReport& lacks) {
    const std::string name = "symbol " + label(symbol.name);
    const int lastFrame = std::max(need.frame, need.spanLast);
    if (lastFrame > symbol.frames) {
        lacks.add(Lack{symbol.pos, Lack::Kind::NoFrame, name, "", "", lastFrame, "", words.why});
        return;
    }
    if (need.topicFields) {
        checkTopicFields(draft, need, symbol, words, problems);
        return;
    }
    if (need.instance.empty()) {
        if (symbol.frames < need.minFrames) {
            lacks.add(Lack{symbol.pos, Lack::Kind::Whole,
                           name + " has " + framesText(symbol.frames) + ", fewer than " + std::to_string(need.minFrames),
                           "", "", 0, "", words.why});
        }
        return;
    }
    checkChild(draft, need, symbol, words, lacks);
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
    LackReport lacks;
    for (const Need& need : needs.all()) {
        // The root's needs are declared before pack.toml says which symbol is the root;
        // when it says none, that has been reported and the needs cannot be judged.
        const std::string& symbolName = need.symbol.empty() ? draft.content.stage.root : need.symbol;
        if (symbolName.empty()) {
            continue;
        }
        const Wording words{need.why};
        if (!need.topic.empty() && !draft.topicKnown(need.topic)) {
            if (missingTopics.insert(need.topic).second) {
                problems.add(SourcePos{"topics", 0, 0},
                             "no topic " + label(need.topic) + " (looked for topics/" +
                                 escaped(need.topic) + ".toml)" + neededByText({words.why}));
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
            checkNeed(draft, need, *symbol, words, problems, lacks);
        }
    }
    lacks.reportTo(problems);
    for (const auto& [name, lack] : missing) {
        std::string by = lack.firstWhy.empty() ? std::string("the program") : lack.firstWhy;
        if (lack.more > 0) {
            by += " and " + std::to_string(lack.more) + (lack.more == 1 ? " other need" : " other needs");
        }
        problems.add(SourcePos{"symbols", 0, 0}, "no symbol named " + label(name) + " (needed by " + by + ")");
    }
}

}  // namespace sullam::pack::loading
