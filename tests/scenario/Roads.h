#pragma once
// Tables of a player's roads through the driver and the state expected at their end,
// each expectation written much as the state block prints it:
//   "shell 6"  "quiz 2"  "panel 3"  "advice -"   the block's first lines
//   "PATH frame=F playing=P visible=V hand=H bound=B"
//                          every node listed at PATH (at least one) has the values given
//   "no PATH"              no node is listed at PATH
//   "bound PREFIX PATH…"   the bound nodes whose paths start with PREFIX are these, no more
//   "labels N"             the block has N label lines
//   "label PATH TEXT"      a label line at PATH shows TEXT
//   "printed LINE"         one of the road's commands printed LINE (a `miss`)
// A road is the driver's commands separated by `;`.

#include "tests/scenario/ProbeSession.h"

#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace sullam::testing {

struct Road {
    std::string name;
    std::string commands;
    std::vector<std::string> expected;
};

// The control of question q's right answer.
inline std::string rightOn(int q, const std::string& question2 = "mcbtn11") {
    return "click " + (q == 2 ? question2 : std::string("mcbtn1"));
}

// From a fresh quiz to question q: every question before it answered right, then Next.
inline std::string climbTo(int q, const std::string& question2 = "mcbtn11") {
    std::string road;
    for (int before = 1; before < q; ++before) {
        road += rightOn(before, question2) + "; click altaly; ";
    }
    return road;
}

namespace detail {

inline std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

inline std::string nodeUnmet(const ProbeState& state, const std::vector<std::string>& words) {
    const std::vector<NodeState> nodes = state.at(words[0]);
    if (nodes.empty()) {
        return "no node is listed at " + words[0];
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& field = words[i];
        const std::size_t eq = field.find('=');
        if (eq == std::string::npos) {
            return "the expectation's field " + field + " has no value";
        }
        const std::string key = field.substr(0, eq);
        const int want = std::stoi(field.substr(eq + 1));
        for (const NodeState& n : nodes) {
            const int got = key == "frame"     ? n.frame
                            : key == "playing" ? n.playing
                            : key == "visible" ? n.visible
                            : key == "hand"    ? n.hand
                            : key == "bound"   ? n.bound
                                               : -1;
            if (got != want) {
                return words[0] + " has " + key + "=" + std::to_string(got);
            }
        }
    }
    return {};
}

inline std::string boundUnmet(const ProbeState& state, const std::vector<std::string>& words) {
    const std::string& prefix = words[1];
    const std::set<std::string> want(words.begin() + 2, words.end());
    std::set<std::string> got;
    for (const auto& [path, node] : state.listed) {
        if (node.bound && path.starts_with(prefix)) {
            got.insert(path);
        }
    }
    if (got == want) {
        return {};
    }
    std::string listed;
    for (const std::string& path : got) {
        listed += " " + path;
    }
    return "bound under " + prefix + ":" + (listed.empty() ? " none" : listed);
}

}  // namespace detail

// What of the expectation the state does not meet, or empty.
inline std::string unmet(const ProbeState& state, const std::string& printed, const std::string& expectation) {
    const std::vector<std::string> words = detail::splitWords(expectation);
    if (words.empty()) {
        return "an empty expectation";
    }
    const std::string& kind = words[0];
    const auto field = [&](const std::string& got) {
        return words.size() == 2 && words[1] == got ? std::string() : kind + " is " + got;
    };
    if (kind == "shell") return field(state.shell);
    if (kind == "quiz") return field(state.quiz);
    if (kind == "panel") return field(state.panel);
    if (kind == "advice") return field(state.advice);
    if (kind == "no" && words.size() == 2) {
        return state.at(words[1]).empty() ? std::string() : words[1] + " is listed";
    }
    if (kind == "bound" && words.size() >= 2) return detail::boundUnmet(state, words);
    if (kind == "labels" && words.size() == 2) {
        return std::to_string(state.labels.size()) == words[1]
                   ? std::string()
                   : std::to_string(state.labels.size()) + " label lines";
    }
    if (kind == "label" && words.size() >= 3) {
        const std::string text = expectation.substr(expectation.find(words[1]) + words[1].size() + 1);
        for (const LabelLine& label : state.labels) {
            if (label.path == words[1] && label.text == text) {
                return {};
            }
        }
        return "no label at " + words[1] + " shows " + text;
    }
    if (kind == "printed") {
        const std::string line = expectation.substr(kind.size() + 1) + "\n";
        return printed.find(line) != std::string::npos ? std::string() : "the road printed: " + printed;
    }
    return detail::nodeUnmet(state, words);
}

// Runs each road on the session and checks its expectations on the state at its end.
inline void checkRoads(ProbeSession& probe, std::span<const Road> roads) {
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name + " [" + road.commands + "]");
        const std::string printed = probe.road(road.commands);
        const ProbeState state = probe.state();
        ASSERT_TRUE(state.ended);
        for (const std::string& expectation : road.expected) {
            const std::string why = unmet(state, printed, expectation);
            EXPECT_EQ(why, "") << "expected " << expectation;
        }
    }
}

}  // namespace sullam::testing
