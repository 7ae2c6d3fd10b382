#pragma once
// The one engine that runs a topic's fifteen-question quiz on its page, for every
// topic: what differs between topics is the table. It attaches the quiz layout to the
// page with the table's topic, moves it between its 19 screens, and owns the
// lifeline result panel and the advice panel inside it. Its state is what it shows.

#include "display/Stage.h"
#include "panels/AdvicePanel.h"
#include "panels/LifelinePanel.h"
#include "panels/PollBars.h"
#include "quiz/HostedQuiz.h"
#include "quiz/QuizLayout.h"
#include "quiz/TopicTable.h"

#include <string_view>
#include <vector>

namespace sullam::quiz {

class TopicQuiz final : public HostedQuiz {
public:
    // `layout` is the content's quiz symbol; `page` the topic page that hosts it;
    // `pollBars` the labels of the audience's bars, which outlive the quiz.
    TopicQuiz(const TopicTable& table, display::Clip& page, const pack::Symbol& layout,
              const panels::PollBarMarkups& pollBars);
    ~TopicQuiz() override;
    TopicQuiz(const TopicQuiz&) = delete;
    TopicQuiz& operator=(const TopicQuiz&) = delete;

    void startQuiz() override;
    int quizScreen() const override { return quizScreen_; }

    void showQuizScreen(int n);
    void enterQuestion(int q);
    void answer(int q, std::string_view control);
    void useAid(AidKind kind);
    void goNext();
    void openAdvice();

    const TopicTable& table() const { return table_; }
    const panels::LifelinePanel& lifelinePanel() const { return lifeline_; }
    const panels::AdvicePanel& advicePanel() const { return advice_; }

private:
    const QuestionStep& step(int q) const { return table_.steps[static_cast<std::size_t>(q - 1)]; }
    display::Clip* named(std::string_view name) const;
    void play(std::string_view name, int frame) const;
    void hold(std::string_view name, int frame) const;
    void show(std::string_view name, bool visible) const;
    void hand(std::string_view name) const;
    void bind(std::string_view name, display::ClickHandler handler) const;
    void rightAnswer(const QuestionStep& s);
    void wrongAnswer(const QuestionStep& s, std::string_view control);

    const TopicTable& table_;
    display::Stage& stage_;
    display::ClipRef page_;
    display::ClipRef quiz_;
    int quizScreen_ = 0;
    panels::LifelinePanel lifeline_;
    panels::AdvicePanel advice_;
    std::vector<display::CreationHookHandle> hooks_;
    panels::PollBars pollBars_;
};

}  // namespace sullam::quiz
