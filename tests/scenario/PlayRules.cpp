/*
 * Judges each state the driver reports against the rules of play and returns the broken ones as
 * findings, each with a short rule name and a message. States must be passed to `check` in the
 * order they happened, because it remembers the last complete one and the furthest question
 * reached. Rules between two states run first and bring that question up to date; the rules on a
 * single state then use it to judge the open panel page. A page with a topic table goes on to the
 * checks of bound controls, panels and poll bars, while a page without one must show no quiz at
 * all.
 */
#include "tests/scenario/PlayRules.h"

#include "panels/PanelPages.h"
#include "shell/ShellScreens.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace sullam::testing {
namespace {

// `check` stores the marks of a state in this order and `checkMoves` compares them by index, so
// both must walk this same array.
constexpr const char* kMarks[] = {"quiz/gomhoor3", "quiz/etessal2", "quiz/hazf2"};
const std::string kLifelineClose = "quiz/algomhorrsh/backgomhorr";
const std::string kAdviceClose = "quiz/faqretwasaia/backwasaia";
const std::string kPol1 = "quiz/algomhorrsh/pol1";
const std::string kPol3 = "quiz/algomhorrsh/pol3";

// The number a block's line shows, or 0 for "-" and anything else.
int numberOf(const std::string& text) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" and a value too large for an int give 0 just as "-"
    // does, so callers can treat 0 as no valid screen or page.
    return ec == std::errc{} && ptr == text.data() + text.size() ? value : 0;
}

// The slash matters: a shell control whose name merely begins with "quiz" is not taken for a part
// of the quiz.
bool isQuizPath(const std::string& path) { return path == "quiz" || path.starts_with("quiz/"); }

// Meant for questions 1 to 15. A higher screen would also give 18, so `checkMoves` tests the range
// first; otherwise a step from loss screen 17 to 18 would pass.
int lossScreenOf(int q) { return q <= 5 ? 16 : q <= 10 ? 17 : 18; }

// Whether a node listed at `path` is shown, or bound. The rules run after every one of
// a million commands: they walk the listed nodes rather than copy them.
bool shown(const ProbeState& state, std::string_view path) {
    // Several nodes may share a path, and one visible node among them is enough. A path that is
    // not listed counts as not shown, the same as a hidden one.
    return std::any_of(state.listed.begin(), state.listed.end(),
                       [path](const auto& entry) { return entry.first == path && entry.second.visible; });
}

bool bound(const ProbeState& state, std::string_view path) {
    return std::any_of(state.listed.begin(), state.listed.end(),
                       [path](const auto& entry) { return entry.first == path && entry.second.bound; });
}

// Frame 0 means a node on whichever frame: with three short bars up, the plain count is 3, and the
// count for 101 is how many of them have reached their hold.
std::size_t countAt(const ProbeState& state, std::string_view path, int frame = 0) {
    return static_cast<std::size_t>(std::count_if(state.listed.begin(), state.listed.end(), [&](const auto& entry) {
        return entry.first == path && (frame == 0 || entry.second.frame == frame);
    }));
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string boundQuizPaths(const ProbeState& state) {
    std::string out;
    for (const auto& [path, node] : state.listed) {
        if (node.bound && isQuizPath(path)) {
            out += (out.empty() ? "" : " ") + path;
        }
    }
    return out.empty() ? "none" : out;
}

}  // namespace

const quiz::TopicTable* PlayRules::tableOf(int page) const {
    const auto it = std::find_if(tables_.begin(), tables_.end(),
                                 [page](const quiz::TopicTable* t) { return t->shellScreen == page; });
    return it == tables_.end() ? nullptr : *it;
}

std::vector<Finding> PlayRules::check(const ProbeState& state, bool entered) {
    std::vector<Finding> found;
    if (!state.ended) {
        // A cut-off block is reported and not judged. The remembered state stays untouched, so the
        // next complete block is compared with the last complete one.
        found.push_back({"block", "the state block has no end line"});
        return found;
    }
    // The order of the tests matters, as the remembered state may be read only once it is known to
    // exist. A change of shell page or a previous state without a quiz also means a new quiz.
    const bool newQuiz = entered || !previous_ || previous_->shell != state.shell || previous_->quiz == "-";
    // This must come before `checkAlone`, whose panel rule compares with the question reached that
    // is updated here, and before the remembered state is replaced below.
    checkMoves(state, newQuiz, found);
    checkAlone(state, found);
    Previous now{state.shell, state.quiz, {}};
    for (const char* mark : kMarks) {
        now.marks.push_back(shown(state, mark));
    }
    previous_ = std::move(now);
    return found;
}

void PlayRules::checkAlone(const ProbeState& state, std::vector<Finding>& found) const {
    const int shell = numberOf(state.shell);
    // The number is used to look up the shell screen, so one out of range ends the checks here.
    if (shell < 1 || shell > shell::kScreenCount) {
        found.push_back({"shell", "shell " + state.shell});
        return;
    }
    for (const auto& [path, node] : state.listed) {
        if (node.bound && !node.visible) {
            found.push_back({"hidden", path + " is bound but hidden on shell " + state.shell});
        }
    }
    std::vector<std::string_view> targets;
    for (const shell::ShellTarget& target : shell::shellScreen(shell).targets) {
        targets.push_back(target.control);
    }
    // The rule goes both ways outside the quiz: what is bound must be a target of this screen, and
    // a target that is shown must be bound. A hidden target may be unbound. Quiz paths are left to
    // `checkQuizBound`.
    for (const auto& [path, node] : state.listed) {
        if (isQuizPath(path)) {
            continue;
        }
        const bool target = contains(targets, path);
        if (node.bound && !target) {
            found.push_back({"screen", path + " is bound on shell " + state.shell + ", which has no such target"});
        }
        if (node.visible && target && !node.bound) {
            found.push_back({"screen", path + " of shell " + state.shell + " is shown but not bound"});
        }
    }

    const quiz::TopicTable* table = tableOf(shell);
    const int screen = numberOf(state.quiz);
    // Returns on failure because the screen number is used as an index into the table's steps
    // later. The valid range is 15 questions, loss screens 16 to 18 and win screen 19.
    if (table != nullptr && (screen < 1 || screen > 19 || state.panel == "-" || state.advice == "-")) {
        found.push_back({"hosting", "page " + state.shell + " has a table but shows quiz " + state.quiz +
                                        ", panel " + state.panel + ", advice " + state.advice});
        return;
    }
    if (table == nullptr) {
        if (state.quiz != "-" || state.panel != "-" || state.advice != "-") {
            found.push_back({"hosting", "shell " + state.shell + " has no table but shows quiz " + state.quiz +
                                            ", panel " + state.panel + ", advice " + state.advice});
        }
        return;
    }
    checkQuizBound(state, *table, screen, found);
    checkPanels(state, table, found);
    checkBars(state, found);
}

void PlayRules::checkQuizBound(const ProbeState& state, const quiz::TopicTable& table, int screen,
                               std::vector<Finding>& found) const {
    // Paths inside the quiz, without their "quiz/".
    std::vector<std::string_view> allowed{"algomhorrsh/backgomhorr", "faqretwasaia/backwasaia"};
    std::vector<std::string_view> required;
    if (screen <= 15) {
        const quiz::QuestionStep& step = table.steps[static_cast<std::size_t>(screen - 1)];
        required = {step.rightControl, "mcbtn2", "mcbtn3", "mcbtn4", "gomhoor", "etessal", "hazf"};
        if (screen == 1 && table.hasAdvice) {
            required.push_back("wasaiaaa");
        }
        allowed.insert(allowed.end(), required.begin(), required.end());
        // Next is allowed but not required, since it is bound only after a right answer, which
        // this state alone does not tell.
        if (screen < 15) {
            allowed.push_back("altaly");
        }
    }
    std::vector<bool> answers(required.size(), false);
    for (const auto& [path, node] : state.listed) {
        if (!node.bound || !path.starts_with("quiz/")) {
            continue;
        }
        // Drops the five characters of "quiz/" so the rest can be compared with the control names
        // of the table.
        const std::string_view inside = std::string_view(path).substr(5);
        if (inside == "altaly" && screen >= 15) {
            found.push_back({"next", "Next is bound on quiz screen " + state.quiz});
        } else if (!contains(allowed, inside)) {
            found.push_back({"quiz-bound", path + " is bound on quiz screen " + state.quiz + " of page " + state.shell});
        }
        for (std::size_t i = 0; i < required.size(); ++i) {
            answers[i] = answers[i] || required[i] == inside;
        }
    }
    for (std::size_t i = 0; i < required.size(); ++i) {
        if (!answers[i]) {
            found.push_back({"quiz-bound", "quiz/" + std::string(required[i]) + " does not answer on question " +
                                               state.quiz + " of page " + state.shell + "; bound: " +
                                               boundQuizPaths(state)});
        }
    }
}

void PlayRules::checkPanels(const ProbeState& state, const quiz::TopicTable* table,
                            std::vector<Finding>& found) const {
    const int page = numberOf(state.panel);
    const bool lifelineOpen = page != 1;
    // The close button must be shown and bound exactly when the page is not 1. The second half
    // catches what the first lets through: on page 1 a button that is bound but hidden.
    if (lifelineOpen != (shown(state, kLifelineClose) && bound(state, kLifelineClose)) ||
        (!lifelineOpen && bound(state, kLifelineClose))) {
        found.push_back({"close", "panel " + state.panel + " with its close button " +
                                      (bound(state, kLifelineClose) ? "bound" : "not bound")});
    }
    const bool adviceOpen = state.advice != "1";
    if (adviceOpen != (shown(state, kAdviceClose) && bound(state, kAdviceClose))) {
        found.push_back({"close", "advice " + state.advice + " with its close button " +
                                      (bound(state, kAdviceClose) ? "bound" : "not bound")});
    }
    if (state.advice != "1" && !(state.advice == "2" && table->hasAdvice)) {
        found.push_back({"panel-map", "advice " + state.advice + " on page " + state.shell});
    }
    // Stays 0 for the idle page, which therefore passes the comparison with the question reached
    // at the end.
    int question = 0;  // the question that asks for this page
    switch (panels::pageRole(page)) {
        case panels::PageRole::Idle:
            break;
        case panels::PageRole::Audience:
            question = page - 1;
            break;
        case panels::PageRole::Removal:
            question = page - 39;
            break;
        case panels::PageRole::Phone: {
            // With a base of 60, page 65 has offset 5 and belongs to question 6, while page 73 has
            // offset 13 and belongs to question 13. Offset 12 is skipped, so up to there the
            // question is offset + 1 and after it the offset itself.
            const int offset = page - table->phoneBase;
            if (offset < 0 || offset >= panels::kPhoneBlockPages || offset == 12) {
                found.push_back({"panel-map", "phone page " + state.panel + " outside the block of page " +
                                                  state.shell + " from " + std::to_string(table->phoneBase)});
                return;
            }
            question = offset < 12 ? offset + 1 : offset;
            break;
        }
        case panels::PageRole::Free:
            found.push_back({"panel-map", "panel " + state.panel + " is on no page of the map"});
            return;
    }
    // A page of an earlier question is fine, because a panel stays open across Next; a page of a
    // question not yet reached is not.
    if (question > reached_) {
        found.push_back({"panel-map", "panel " + state.panel + " belongs to question " + std::to_string(question) +
                                          ", but the quiz has reached " + std::to_string(reached_)});
    }
}

void PlayRules::checkBars(const ProbeState& state, std::vector<Finding>& found) const {
    const std::size_t pol1 = countAt(state, kPol1), pol3 = countAt(state, kPol3);
    const bool audience = panels::pageRole(numberOf(state.panel)) == panels::PageRole::Audience;
    if (audience ? (pol1 != 1 || pol3 != 3) : (pol1 != 0 || pol3 != 0)) {
        found.push_back({"bars", std::to_string(pol1) + " pol1 and " + std::to_string(pol3) + " pol3 on panel " +
                                     state.panel});
    }
    const std::size_t pol1Held = countAt(state, kPol1, 100), pol3Held = countAt(state, kPol3, 101);
    std::size_t pol1Labels = 0, pol3Labels = 0;
    for (const LabelLine& label : state.labels) {
        if (label.path == kPol1 && label.text == "85%") {
            ++pol1Labels;
        } else if (label.path == kPol3 && label.text == "5%") {
            ++pol3Labels;
        } else {
            found.push_back({"bars", "a label at " + label.path + " shows \"" + label.text + "\""});
        }
    }
    // A label must be there exactly while its bar is on the hold frame: with pol1 on 100 and the
    // short bars also on 100, one pol1 label and no pol3 label are right. A label with another
    // text is reported above and not counted.
    if (pol1Labels != pol1Held || pol3Labels != pol3Held) {
        found.push_back({"bars", std::to_string(pol1Labels) + " pol1 and " + std::to_string(pol3Labels) +
                                     " pol3 labels for " + std::to_string(pol1Held) + " and " +
                                     std::to_string(pol3Held) + " bars on their hold frames"});
    }
}

void PlayRules::checkMoves(const ProbeState& state, bool newQuiz, std::vector<Finding>& found) {
    const int screen = numberOf(state.quiz);
    if (screen == 0) {
        reached_ = 0;
        return;
    }
    if (newQuiz) {
        // Starts from the screen found even when it is not 1, so a wrong start is reported once as
        // not fresh and later states are judged from there.
        reached_ = screen <= 15 ? screen : 0;
        bool marked = false;
        for (const char* mark : kMarks) {
            marked = marked || shown(state, mark);
        }
        if (screen != 1 || state.panel != "1" || state.advice != "1" || marked) {
            found.push_back({"fresh", "a quiz entered on page " + state.shell + " shows quiz " + state.quiz +
                                          ", panel " + state.panel + ", advice " + state.advice +
                                          (marked ? ", a used mark" : "")});
        }
        return;
    }
    const int before = numberOf(previous_->quiz);
    // A quiz may stay, go one question on, fall to the loss screen of its group, or win from 15.
    // From 7 that allows 7, 8 and 17; from 15 it allows 15, 18 and 19. Loss and win screens lead
    // nowhere else within the same quiz.
    const bool moves = screen == before || (before <= 14 && screen == before + 1) ||
                       (before <= 15 && screen == lossScreenOf(before)) || (before == 15 && screen == 19);
    if (!moves) {
        found.push_back({"moves", "from quiz screen " + previous_->quiz + " to " + state.quiz + " on page " +
                                      state.shell});
    }
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        if (previous_->marks[i] && !shown(state, kMarks[i])) {
            found.push_back({"marks", std::string(kMarks[i]) + " hidden again on quiz screen " + state.quiz});
        }
    }
    // Loss and win screens are not questions, so they leave the value alone: after a loss on
    // question 7 it stays 7, and a panel page kept from that question still passes.
    if (screen <= 15) {
        reached_ = std::max(reached_, screen);
    }
}

}  // namespace sullam::testing
