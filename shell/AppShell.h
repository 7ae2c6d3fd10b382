#pragma once
// The navigation shell: the program's 22 screens on the root clip, their buttons and
// back buttons, and the hosting of a topic quiz on a topic page.

#include "display/Stage.h"
#include "quiz/HostedQuiz.h"
#include "quiz/TopicTable.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace sullam::shell {

using ShellScreen = int;  // 1..22

class AppShell {
public:
    // Makes the quiz of a table on its page; the page's clip is where its content goes.
    using QuizFactory = std::function<std::unique_ptr<quiz::HostedQuiz>(
        const quiz::TopicTable& table, display::Clip& page)>;

    AppShell(display::Stage& stage, QuizFactory makeQuiz);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Appends tables; the shell keeps pointers to them, so they must outlive it. A list
    // in which a row names a page or a phone base that another row (of this list or
    // one registered before) has is refused whole: returns false, registers nothing.
    bool registerTopicTables(std::span<const quiz::TopicTable> tables);

    // Leaves the screen shown (discarding its quiz), shows screen n and runs its set-up;
    // on a topic page with a registered table, starts that table's quiz.
    void enterScreen(ShellScreen n);

    ShellScreen currentScreen() const { return currentScreen_; }
    const std::vector<const quiz::TopicTable*>& topicTables() const { return topicTables_; }
    quiz::HostedQuiz* hostedQuiz() const { return hostedQuiz_.get(); }

private:
    void setUpScreen(display::Clip& root, ShellScreen n);
    void hostQuiz(ShellScreen page);

    display::Stage& stage_;
    QuizFactory makeQuiz_;
    ShellScreen currentScreen_ = 1;
    std::vector<const quiz::TopicTable*> topicTables_;
    std::unique_ptr<quiz::HostedQuiz> hostedQuiz_;
};

}  // namespace sullam::shell
