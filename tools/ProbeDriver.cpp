#include "tools/ProbeDriver.h"

#include "tools/StateBlock.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace sullam::tools {
namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

template <typename Number>
bool parse(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// The first visible control with that name or path, in tree order, with a point
// where a click reaches it.
struct Reachable {
    const display::Clip* control = nullptr;
    display::Point at;
};

void findReachable(display::Stage& stage, const display::Clip& clip, std::string_view name,
                   Reachable& found) {
    if (found.control != nullptr) {
        return;
    }
    if (clip.takesClicks() && (clip.instanceName() == name || pathOf(clip) == name)) {
        if (const auto point = stage.pointInside(clip)) {
            found = {&clip, *point};
            return;
        }
    }
    for (const auto& child : clip.children()) {
        findReachable(stage, *child, name, found);
    }
}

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
    stage.click(found.at);
}

bool ProbeDriver::run(std::string_view line, std::ostream& out) {
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].front() == '#') {
        return true;
    }
    display::Stage& stage = game_.stage();
    const std::string_view verb = w[0];
    if (verb == "click" && w.size() == 2) {
        click(w[1], out);
        return true;
    }
    if (verb == "clickat" && w.size() == 3) {
        double x = 0, y = 0;
        if (!parse(w[1], x) || !parse(w[2], y)) {
            return false;
        }
        stage.click({x, y});
        return true;
    }
    if (verb == "tick" && w.size() == 2) {
        long ticks = 0;
        if (!parse(w[1], ticks) || ticks < 0) {
            return false;
        }
        for (long i = 0; i < ticks; ++i) {
            stage.tick();
        }
        return true;
    }
    if (verb == "screen" && w.size() == 2) {
        int screen = 0;
        if (!parse(w[1], screen)) {
            return false;
        }
        if (screen < 1 || screen > 22) {
            out << "miss screen\n";
            return true;
        }
        game_.shell().enterScreen(screen);
        return true;
    }
    if (verb == "state" && w.size() == 1) {
        out << stateBlock(stage, game_.shell());
        return true;
    }
    if (verb == "render" && w.size() == 2) {
        const auto width = static_cast<int>(stage.width());
        const auto height = static_cast<int>(stage.height());
        if (!render::renderToPng(stage, renderer_, std::string(w[1]), width, height)) {
            out << "error: cannot write " << w[1] << "\n";
        }
        return true;
    }
    return false;
}

int ProbeDriver::runAll(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    while (std::getline(in, line)) {
        if (!run(line, out)) {
            err << "error: " << line << "\n";
            return 2;
        }
        out.flush();
    }
    return 0;
}

}  // namespace sullam::tools
