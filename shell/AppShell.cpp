#include "shell/AppShell.h"

#include "shell/ShellScreens.h"

#include <algorithm>

namespace sullam::shell {

AppShell::AppShell(display::Stage& stage, QuizFactory makeQuiz)
    : stage_(stage), makeQuiz_(std::move(makeQuiz)) {
    for (int n = 1; n <= kScreenCount; ++n) {
        stage_.root().onFrame(n, [this, n](display::Clip& root) { setUpScreen(root, n); });
    }
}

AppShell::~AppShell() = default;

bool AppShell::registerTopicTables(std::span<const quiz::TopicTable> tables) {
    std::vector<const quiz::TopicTable*> all = topicTables_;
    for (const quiz::TopicTable& table : tables) {
        const bool clash = std::any_of(all.begin(), all.end(), [&](const quiz::TopicTable* other) {
            return other->shellScreen == table.shellScreen || other->phoneBase == table.phoneBase;
        });
        if (clash) {
            return false;  // two quizzes on one page, or two topics' phone calls on one page
        }
        all.push_back(&table);
    }
    topicTables_ = std::move(all);
    return true;
}

void AppShell::enterScreen(ShellScreen n) {
    if (n < 1 || n > kScreenCount) {
        return;  // no such screen: nothing to show
    }
    // The quiz and its content go before the next screen is shown.
    hostedQuiz_.reset();
    currentScreen_ = n;
    stage_.root().holdAt(n);
    if (isTopicPage(n)) {
        hostQuiz(n);
    }
}

void AppShell::setUpScreen(display::Clip& root, ShellScreen n) {
    const ShellScreenSetUp& screen = shellScreen(n);
    if (!screen.handCursor.empty()) {
        if (display::Clip* clip = root.find(screen.handCursor)) {
            clip->setHandCursor(true);
        }
    }
    for (const ShellTarget& target : screen.targets) {
        if (display::Clip* control = root.find(target.control)) {
            const ShellScreen to = target.screen;
            control->bindClick(display::BindingOwner::frameOf(root), [this, to] { enterScreen(to); });
        }
    }
}

void AppShell::hostQuiz(ShellScreen page) {
    const auto table = std::find_if(topicTables_.begin(), topicTables_.end(),
                                    [page](const quiz::TopicTable* t) { return t->shellScreen == page; });
    if (table == topicTables_.end() || !makeQuiz_) {
        return;  // a page without a table shows its content and its back button
    }
    hostedQuiz_ = makeQuiz_(**table, stage_.root());
    if (hostedQuiz_) {
        hostedQuiz_->startQuiz();
    }
}

}  // namespace sullam::shell
