/*
 * Builds a text snapshot of the stage: single-value lines first, then two walks from the root, one
 * for nodes and one for labels. Both walks share one path buffer, which grows on entering a named
 * clip and shrinks on leaving it. The node walk goes into hidden clips as well, while the label
 * walk turns back at them.
 */
#include "tools/StateBlock.h"

#include <vector>

namespace sullam::tools {
namespace {

// Depth first, a clip before its children, so the first match in tree order wins. Visibility is
// not checked: a hidden panel still reports its page, and `-` means that no clip has the name.
const display::Clip* findAnywhere(const display::Clip& clip, std::string_view name) {
    if (clip.instanceName() == name) {
        return &clip;
    }
    for (const auto& child : clip.children()) {
        if (const display::Clip* found = findAnywhere(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string pageOf(const display::Stage& stage, std::string_view panel) {
    const display::Clip* clip = findAnywhere(stage.root(), panel);
    return clip ? std::to_string(clip->currentFrame()) : "-";
}

// Labels are drawn text: quotes and line breaks are escaped so one stays one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            // Escaped as well, so that a backslash followed by an n in the text cannot be mistaken
            // for a line break.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// The path of a clip's children: its own, with its name appended when it has one.
// `path` is one buffer for the whole walk, cut back to its length on the way up.
class PathScope {
public:
    // The length is taken before anything is appended. With `menu` in the buffer it is 4; a clip
    // `play` makes it `menu/play`, and the destructor cuts it back to 4. An unnamed clip leaves
    // the buffer as it was.
    PathScope(std::string& path, const display::Clip& clip) : path_(path), length_(path.size()) {
        if (!clip.instanceName().empty()) {
            if (!path_.empty()) {
                path_ += '/';
            }
            path_ += clip.instanceName();
        }
    }
    ~PathScope() { path_.resize(length_); }
    // A copy would cut the shared buffer a second time, perhaps while a deeper scope still needs
    // it.
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::string& path_;
    std::size_t length_;
};

void listNodes(const display::Stage& stage, const display::Clip& clip, std::string& path, std::string& out) {
    const PathScope scope(path, clip);
    if (!clip.instanceName().empty()) {
        const bool shown = stage.isShown(clip);
        out += "node ";
        out += path;
        out += " frame=";
        out += std::to_string(clip.currentFrame());
        out += clip.isPlaying() ? " playing=1" : " playing=0";
        out += shown ? " visible=1" : " visible=0";
        out += clip.hasHandCursor() ? " hand=1" : " hand=0";
        // A hidden control takes no click, so its binding does not answer now.
        out += clip.isBound() && shown ? " bound=1\n" : " bound=0\n";
    }
    // Outside the name test, so named clips inside unnamed containers are still listed.
    for (const auto& child : clip.children()) {
        listNodes(stage, *child, path, out);
    }
}

void listLabels(const display::Clip& clip, std::string& path, std::string& out) {
    if (!clip.isVisible()) {
        return;  // nothing inside a hidden clip is shown
    }
    const PathScope scope(path, clip);
    // Labels of an unnamed clip appear under the path of its nearest named ancestor. With none,
    // the path is empty and two spaces stand before the quoted text.
    for (const display::TextLabel& label : clip.labels()) {
        if (label.existsOn(clip.currentFrame())) {
            out += "label ";
            out += path;
            out += " ";
            out += quoted(label.text);
            out += "\n";
        }
    }
    for (const auto& child : clip.children()) {
        listLabels(*child, path, out);
    }
}

}  // namespace

std::string pathOf(const display::Clip& clip) {
    // Pointers to the clips' own strings, gathered from the clip up to the root, hence the
    // reversed loop below. With no named clip on the way the result is empty.
    std::vector<const std::string*> names;
    for (const display::Clip* c = &clip; c != nullptr; c = c->parent()) {
        if (!c->instanceName().empty()) {
            names.push_back(&c->instanceName());
        }
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

std::string stateBlock(display::Stage& stage, const shell::AppShell& shell) {
    std::string out = "shell " + std::to_string(shell.currentScreen()) + "\n";
    const quiz::HostedQuiz* quiz = shell.hostedQuiz();
    out += "quiz " + (quiz ? std::to_string(quiz->quizScreen()) : std::string("-")) + "\n";
    out += "panel " + pageOf(stage, "algomhorrsh") + "\n";
    out += "advice " + pageOf(stage, "faqretwasaia") + "\n";
    // Each walk leaves the buffer empty again, so the second can reuse it.
    std::string path;
    listNodes(stage, stage.root(), path, out);
    listLabels(stage.root(), path, out);
    out += "end\n";
    return out;
}

}  // namespace sullam::tools
