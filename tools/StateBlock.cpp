#include "tools/StateBlock.h"

#include <sstream>
#include <vector>

namespace sullam::tools {
namespace {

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
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

void listNodes(const display::Stage& stage, const display::Clip& clip, std::ostream& out) {
    if (!clip.instanceName().empty()) {
        out << "node " << pathOf(clip) << " frame=" << clip.currentFrame()
            << " playing=" << (clip.isPlaying() ? 1 : 0) << " visible=" << (stage.isShown(clip) ? 1 : 0)
            << " hand=" << (clip.hasHandCursor() ? 1 : 0)
            // A hidden control takes no click, so its binding does not answer now.
            << " bound=" << (clip.isBound() && stage.isShown(clip) ? 1 : 0)
            << "\n";
    }
    for (const auto& child : clip.children()) {
        listNodes(stage, *child, out);
    }
}

void listLabels(const display::Stage& stage, const display::Clip& clip, std::ostream& out) {
    if (!clip.isVisible()) {
        return;  // nothing inside a hidden clip is shown
    }
    for (const display::TextLabel& label : clip.labels()) {
        if (label.existsOn(clip.currentFrame())) {
            out << "label " << pathOf(clip) << " " << quoted(label.text) << "\n";
        }
    }
    for (const auto& child : clip.children()) {
        listLabels(stage, *child, out);
    }
}

}  // namespace

std::string pathOf(const display::Clip& clip) {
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
    std::ostringstream out;
    out << "shell " << shell.currentScreen() << "\n";
    const quiz::HostedQuiz* quiz = shell.hostedQuiz();
    out << "quiz " << (quiz ? std::to_string(quiz->quizScreen()) : "-") << "\n";
    out << "panel " << pageOf(stage, "algomhorrsh") << "\n";
    out << "advice " << pageOf(stage, "faqretwasaia") << "\n";
    listNodes(stage, stage.root(), out);
    listLabels(stage, stage.root(), out);
    out << "end\n";
    return out.str();
}

}  // namespace sullam::tools
