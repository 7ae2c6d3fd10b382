#include "pack/Resolver.h"
#include "pack/TomlReading.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

namespace sullam::pack::loading {
namespace {

// What one symbol builds: how many levels of symbols it nests (1 for none inside),
// the child leading to its deepest level, and the most clips one of its frames
// creates, inside its instances included. Counted in doubles: a hostile pack can
// multiply past any integer.
struct Size {
    int depth = 1;
    const Placement* deepest = nullptr;
    double clips = 0;
    bool innerTooMany = false;  // an instance inside it already creates too many
};

class NestingWalk {
public:
    explicit NestingWalk(const PackDraft& draft) : draft_(draft) {}

    // A depth-first walk with an explicit path, sizes computed as symbols are left;
    // a child leading back into the open path (a loop, reported elsewhere) counts
    // as nothing.
    void run() {
        struct Step {
            const Symbol* symbol;
            std::size_t next;
        };
        for (const auto& entry : draft_.content.symbols) {
            if (sizes_.contains(&entry.second)) {
                continue;
            }
            std::vector<Step> path{{&entry.second, 0}};
            open_[&entry.second] = true;
            while (!path.empty()) {
                Step& step = path.back();
                if (step.next == step.symbol->children.size()) {
                    sizes_[step.symbol] = measure(*step.symbol);
                    open_.erase(step.symbol);
                    path.pop_back();
                    continue;
                }
                const Symbol* target = targetOf(step.symbol->children[step.next++]);
                if (target != nullptr && !sizes_.contains(target) && !open_.contains(target)) {
                    open_[target] = true;
                    path.push_back({target, 0});
                }
            }
        }
    }

    void report(Problems& problems) const {
        for (const auto& entry : draft_.content.symbols) {
            const Symbol& symbol = entry.second;
            const Size& size = sizes_.at(&symbol);
            if (size.depth == kMaxNesting + 1) {
                reportDepth(symbol, size, problems);
            } else if (size.depth <= kMaxNesting && size.clips > kMaxClipsPerFrame &&
                       !size.innerTooMany) {
                problems.add(symbol.pos, "symbol " + label(symbol.name) + " creates " +
                                             clipsText(size.clips) +
                                             " clips on one frame, counting those inside its "
                                             "instances; expected at most " +
                                             std::to_string(kMaxClipsPerFrame));
            }
        }
    }

private:
    const Symbol* targetOf(const Placement& child) const {
        const auto* ref = std::get_if<InstanceRef>(&child.art);
        return ref != nullptr ? draft_.content.symbol(ref->symbol) : nullptr;
    }

    // Reported once, at the top of the run of levels that is one too deep, so that a
    // chain of any length gives one line.
    void reportDepth(const Symbol& symbol, const Size& size, Problems& problems) const {
        const Symbol* bottom = &symbol;
        for (const Placement* step = size.deepest; step != nullptr;
             step = sizes_.at(bottom).deepest) {
            bottom = targetOf(*step);
        }
        problems.add(size.deepest->pos,
                     "this child nests symbols " + std::to_string(size.depth) +
                         " levels deep, from " + label(symbol.name) + " down to " +
                         label(bottom->name) + "; expected at most " +
                         std::to_string(kMaxNesting));
    }

    static std::string clipsText(double clips) {
        if (clips >= 1e9) {
            return "more than a billion";
        }
        std::ostringstream out;
        out.precision(0);
        out << std::fixed << clips;
        return "up to " + out.str();
    }

    Size measure(const Symbol& symbol) const {
        Size size;
        // Clips standing on each frame, as a difference over the frames' range.
        std::vector<double> change(static_cast<std::size_t>(symbol.frames) + 2, 0.0);
        for (const Placement& child : symbol.children) {
            double clips = 1;
            if (const Symbol* target = targetOf(child)) {
                const auto inner = sizes_.find(target);
                if (inner != sizes_.end()) {  // not a loop back into the open path
                    clips += inner->second.clips;
                    size.innerTooMany = size.innerTooMany ||
                                        inner->second.innerTooMany ||
                                        inner->second.clips > kMaxClipsPerFrame;
                    if (inner->second.depth + 1 > size.depth) {
                        size.depth = inner->second.depth + 1;
                        size.deepest = &child;
                    }
                }
            }
            const auto first = static_cast<std::size_t>(std::clamp(child.first, 1, symbol.frames));
            const auto last = static_cast<std::size_t>(std::clamp(child.last, 1, symbol.frames));
            change[first] += clips;
            change[last + 1] -= clips;
        }
        double standing = 0;
        for (const double step : change) {
            standing += step;
            size.clips = std::max(size.clips, standing);
        }
        return size;
    }

    const PackDraft& draft_;
    std::unordered_map<const Symbol*, Size> sizes_;
    std::unordered_map<const Symbol*, bool> open_;
};

}  // namespace

void reportOversizedNesting(const PackDraft& draft, Problems& problems) {
    NestingWalk walk(draft);
    walk.run();
    walk.report(problems);
}

}  // namespace sullam::pack::loading
