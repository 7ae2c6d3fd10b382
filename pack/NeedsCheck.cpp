#include "pack/NeedsCheck.h"

#include "pack/TomlReading.h"

#include <map>

namespace sullam::pack::loading {
namespace {

// Deeper nesting of unnamed containers than this is not searched (it would only come
// from generated content, and must not exhaust the stack).
constexpr int kDeepestContainer = 500;

struct Found {
    const Placement* child = nullptr;
    bool uncertain = false;  // the search passed something broken: a miss proves nothing
};

// Finds a named child on a frame the way the display does: in tree order, looking
// into unnamed instances of symbols (as they stand on their first frame).
class ChildSearch {
public:
    ChildSearch(const PackDraft& draft, const std::string& name) : draft_(draft), name_(name) {}

    Found on(const Symbol& symbol, int frame, int depth = 0) {
        Found result;
        for (const Placement& child : symbol.children) {
            if (frame < child.first || frame > child.last) {
                continue;
            }
            if (child.name == name_) {
                result.child = &child;
                return result;
            }
            const auto* ref = std::get_if<InstanceRef>(&child.art);
            if (!child.name.empty() || ref == nullptr) {
                continue;
            }
            const Found inner = inside(ref->symbol, depth + 1);
            if (inner.child != nullptr) {
                return inner;
            }
            result.uncertain = result.uncertain || inner.uncertain;
        }
        return result;
    }

private:
    Found inside(const std::string& container, int depth) {
        const Symbol* symbol = draft_.content.symbol(container);
        if (symbol == nullptr || draft_.brokenSymbols.contains(container) ||
            depth > kDeepestContainer) {
            return Found{nullptr, true};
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

void checkChild(const PackDraft& draft, const Need& need, const Symbol& symbol,
                const std::string& neededBy, Problems& problems) {
    ChildSearch search(draft, need.instance);
    const Found found = search.on(symbol, need.frame);
    const std::string kind = need.button ? "control" : "child";
    const std::string where = label(need.instance) + " on frame " + std::to_string(need.frame) +
                              " of symbol " + label(symbol.name);
    if (found.child == nullptr) {
        if (!found.uncertain) {
            problems.add(symbol.pos, "symbol " + label(symbol.name) + " frame " +
                                         std::to_string(need.frame) + " has no " + kind + " " +
                                         label(need.instance) + neededBy);
        }
        return;
    }
    const auto* ref = std::get_if<InstanceRef>(&found.child->art);
    if (ref == nullptr) {
        problems.add(found.child->pos, where + " is " + artKind(found.child->art) +
                                           ", not an instance of a symbol" + neededBy);
        return;
    }
    const Symbol* target = draft.content.symbol(ref->symbol);
    if (target == nullptr || draft.brokenSymbols.contains(ref->symbol)) {
        return;  // its own problem has been reported
    }
    const std::string instance = where + " is an instance of " + label(target->name);
    if (target->frames < need.minFrames) {
        problems.add(found.child->pos, instance + ", which has " + framesText(target->frames) +
                                           ", fewer than " + std::to_string(need.minFrames) +
                                           neededBy);
    }
    if (need.button && !target->button) {
        problems.add(found.child->pos, instance + ", which is not a control; give " +
                                           label(target->name) + " button = true" + neededBy);
    }
}

void checkNeed(const PackDraft& draft, const Need& need, Problems& problems) {
    const std::string neededBy =
        " (needed by " + (need.why.empty() ? std::string("the program") : need.why) + ")";
    const Symbol* symbol = draft.content.symbol(need.symbol);
    if (symbol == nullptr) {
        if (!draft.symbolKnown(need.symbol)) {
            problems.add(SourcePos{"symbols", 0, 0},
                         "no symbol named " + label(need.symbol) + neededBy);
        }
        return;
    }
    if (draft.brokenSymbols.contains(need.symbol)) {
        return;
    }
    const std::string name = "symbol " + label(symbol->name);
    if (need.frame > symbol->frames) {
        problems.add(symbol->pos, name + " has no frame " + std::to_string(need.frame) + neededBy);
        return;
    }
    if (need.instance.empty()) {
        if (symbol->frames < need.minFrames) {
            problems.add(symbol->pos, name + " has " + framesText(symbol->frames) +
                                          ", fewer than " + std::to_string(need.minFrames) +
                                          neededBy);
        }
        return;
    }
    checkChild(draft, need, *symbol, neededBy, problems);
}

}  // namespace

void checkNeeds(const PackDraft& draft, const ContentNeeds& needs, Problems& problems) {
    for (const Need& need : needs.all()) {
        if (need.symbol.empty()) {
            // The root's needs are declared before pack.toml says which symbol is the root.
            Need onRoot = need;
            onRoot.symbol = draft.content.stage.root;
            checkNeed(draft, onRoot, problems);
        } else {
            checkNeed(draft, need, problems);
        }
    }
}

}  // namespace sullam::pack::loading
