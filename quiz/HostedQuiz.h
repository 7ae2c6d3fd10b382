#pragma once
// What the shell knows of the quiz that it hosts on a topic page: it creates one per
// entered page, starts it, and destroys it when the page is left. Everything else the
// quiz does by itself.

namespace sullam::quiz {

class HostedQuiz {
public:
    virtual ~HostedQuiz() = default;
    virtual void startQuiz() = 0;
    virtual int quizScreen() const = 0;  // the quiz screen shown, 1..19
};

}  // namespace sullam::quiz
