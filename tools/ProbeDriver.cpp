/*
 * Runs text commands against the game's stage and shell. Lines are read one at a time until input
 * ends or one does not run; each passes a length check, a byte check and the parser before
 * anything in the game is touched. A click by name first searches the clip tree for a control and
 * a point, while the other verbs act directly. The driver keeps nothing between lines but its
 * references, so all lasting state is the game's.
 */
#include "tools/ProbeDriver.h"

#include "tools/InputLine.h"
#include "tools/PngFile.h"
#include "tools/StateBlock.h"

#include <istream>
#include <ostream>

namespace sullam::tools {
namespace {

// The first visible control with that name or path, in tree order, with a point
// where a click reaches it.
struct Reachable {
    // Null until a match is found; `at` has a meaning only once this is set.
    const display::Clip* control = nullptr;
    display::Point at;
};

// Whether the clip's PATH (StateBlock.h) is `path`: its named ancestors' names match
// the path's parts from its end, with none left over on either side.
bool pathIs(const display::Clip& clip, std::string_view path) {
    // Climbs from the clip to the root, eating the path from its end. For `menu/play`, a clip
    // `play` in an unnamed clip in `menu` eats `play`, then the slash, skips the unnamed one and
    // eats `menu`.
    for (const display::Clip* c = &clip; c != nullptr; c = c->parent()) {
        const std::string& name = c->instanceName();
        if (name.empty()) {
            continue;
        }
        if (!path.ends_with(name)) {
            return false;
        }
        path.remove_suffix(name.size());
        if (path.empty()) {
            // Every part matched; no named ancestor may be left.
            for (const display::Clip* up = c->parent(); up != nullptr; up = up->parent()) {
                if (!up->instanceName().empty()) {
                    return false;
                }
            }
            return true;
        }
        // The suffix test alone would let `play` match the end of `replay`; the `re` left over has
        // no slash at its end, so it fails here.
        if (!path.ends_with('/')) {
            return false;
        }
        path.remove_suffix(1);
    }
    // The root was passed with parts still unmatched, as when `menu/play` is asked of a `play`
    // with no named ancestor.
    return false;
}

void findReachable(display::Stage& stage, const display::Clip& clip, std::string_view name,
                   Reachable& found) {
    // The loop below does not stop at a hit, so this makes the remaining calls return at once and
    // keeps the first match.
    if (found.control != nullptr) {
        return;
    }
    if (clip.takesClicks() && (clip.instanceName() == name || pathIs(clip, name))) {
        // A match without a point does not end the search: its children and later clips are still
        // tried, so a duplicate name can resolve to a reachable one.
        if (const auto point = stage.pointInside(clip)) {
            found = {&clip, *point};
            return;
        }
    }
    for (const auto& child : clip.children()) {
        findReachable(stage, *child, name, found);
    }
}

LineResult refused(std::string problem) { return {LineResult::Kind::Refused, std::move(problem)}; }

LineResult tooLong() { return refused("longer than " + std::to_string(kLongestLine) + " bytes"); }

}  // namespace

ProbeDriver::ProbeDriver(app::Game& game, render::Renderer& renderer)
    : game_(game), renderer_(renderer) {}

void ProbeDriver::click(std::string_view name, std::ostream& out) {
    display::Stage& stage = game_.stage();
    Reachable found;
    findReachable(stage, stage.root(), name, found);
    if (found.control == nullptr) {
        out << "miss " << name << "\n";
        return;
    }
    // Only the point is passed on; the clip found served to tell a hit from a miss.
    stage.click(found.at);
}

void ProbeDriver::tick(long ticks) {
    display::Stage& stage = game_.stage();
    // Tested before each tick, so a stage already at rest gets none, whatever the count.
    for (long i = 0; i < ticks && stage.animating(); ++i) {
        stage.tick();
    }
}

LineResult ProbeDriver::run(std::string_view line, std::ostream& out) {
    if (line.size() > kLongestLine) {
        return tooLong();
    }
    // Must come before parsing, since readCommand expects checked bytes.
    if (std::optional<std::string> problem = byteProblem(line)) {
        return refused(std::move(*problem));
    }
    ReadCommand read = readCommand(line);
    if (!read.command) {
        return refused(std::move(read.problem));
    }
    return execute(*read.command, out);
}

LineResult ProbeDriver::execute(const ProbeCommand& command, std::ostream& out) {
    display::Stage& stage = game_.stage();
    using Verb = ProbeCommand::Verb;
    switch (command.verb) {
        case Verb::Skip:
            break;
        case Verb::Click:
            click(command.text, out);
            break;
        case Verb::ClickAt:
            stage.click(command.at);
            break;
        case Verb::Tick:
            tick(command.count);
            break;
        case Verb::Screen:
            // The parser stores 0 for any number outside 1-22. A miss is printed but still counts
            // as a line that ran, so the lines after it are executed.
            if (command.count == 0) {
                out << "miss screen\n";
            } else {
                game_.shell().enterScreen(static_cast<int>(command.count));
            }
            break;
        case Verb::State:
            out << stateBlock(stage, game_.shell());
            break;
        case Verb::Render:
            if (std::optional<std::string> problem = writePng(stage, renderer_, command.text)) {
                return {LineResult::Kind::Failed, std::move(*problem)};
            }
            break;
    }
    return {};
}

int ProbeDriver::runAll(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (long number = 1;; ++number) {
        const LineRead read = readLine(in, line);
        if (read == LineRead::End) {
            return 0;
        }
        const LineResult result = read == LineRead::TooLong ? tooLong() : run(line, out);
        // Flushed after each line, so a program on the other end of a pipe can read the answer
        // before it sends the next command.
        out.flush();
        if (!result) {
            err << "error: line " << number << ": " << shownLine(line, read != LineRead::TooLong) << ": "
                << result.problem << "\n";
            err.flush();
            return 2;
        }
    }
}

}  // namespace sullam::tools
