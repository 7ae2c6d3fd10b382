/*
 * Reports every instance that closes a loop of symbols, by walking the children depth first from
 * each symbol not yet reached. The marks are shared by all the starts, so the children of a symbol
 * are gone through once and a closing child is reported once. Only a target still open on the path
 * means a loop; one marked done is merely used in several places.
 */
#include "pack/Resolver.h"
#include "pack/TomlReading.h"

#include <unordered_map>

namespace sullam::pack::loading {

void reportCycles(const PackDraft& draft, Problems& problems) {
    // A depth-first walk with an explicit path: a long chain of symbols must not be
    // able to exhaust the stack. A child leading back into the open path closes a loop.
    enum class Mark { Open, Done };
    struct Step {
        const Symbol* symbol;
        std::size_t next;
    };
    std::unordered_map<const Symbol*, Mark> marks;
    for (const auto& entry : draft.content.symbols) {
        const Symbol* start = &entry.second;
        if (marks.contains(start)) {
            continue;
        }
        marks.emplace(start, Mark::Open);
        std::vector<Step> path{{start, 0}};
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.symbol->children.size()) {
                marks[step.symbol] = Mark::Done;
                path.pop_back();
                continue;
            }
            // `next` moves on before anything is pushed: push_back may relocate the steps and
            // leave `step` dangling, and the walk must resume at the following child.
            const Placement& child = step.symbol->children[step.next++];
            const auto* ref = std::get_if<InstanceRef>(&child.art);
            const Symbol* target = ref != nullptr ? draft.content.symbol(ref->symbol) : nullptr;
            // Leaf art and a name that no symbol bears lead nowhere, so neither can close a loop.
            if (target == nullptr) {
                continue;
            }
            const auto mark = marks.find(target);
            if (mark == marks.end()) {
                marks.emplace(target, Mark::Open);
                path.push_back({target, 0});
            } else if (mark->second == Mark::Open) {
                std::vector<std::string> names;
                bool inLoop = false;
                for (const Step& on : path) {
                    // Steps before the target only lead to the loop. With A, B, C on the path and
                    // C holding B, the report reads B -> C -> B.
                    inLoop = inLoop || on.symbol == target;
                    if (inLoop) {
                        names.push_back(escaped(on.symbol->name));
                    }
                }
                // A long loop is named by its ends, so that the report stays readable.
                constexpr std::size_t kEnds = 5;
                std::string loop;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    if (names.size() > 3 * kEnds && i == kEnds) {
                        loop += "… (" + std::to_string(names.size() - 2 * kEnds) + " more) -> ";
                        // The loop's own ++i follows. For 20 names, the first five are written,
                        // "10 more" stands for the middle, i becomes 14, and indexes 15 to 19 come
                        // next.
                        i = names.size() - kEnds - 1;
                        continue;
                    }
                    loop += names[i] + " -> ";
                }
                problems.add(child.pos, "this child makes symbol " + label(target->name) +
                                            " contain itself: " + loop + escaped(target->name));
            }
        }
    }
}

}  // namespace sullam::pack::loading
