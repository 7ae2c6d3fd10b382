#include "quiz/TopicQuiz.h"

#include "quiz/QuestionSteps.h"
#include "quiz/WrongAnswerOrder.h"

#include <string>

namespace sullam::quiz {

TopicQuiz::TopicQuiz(const TopicTable& table, display::Clip& page, const pack::Symbol& layout,
                     const panels::PollBarMarkups& pollBars)
    : table_(table), stage_(page.stage()), page_(page), pollBars_(page.stage(), pollBars) {
    // The panels are made by the content with the quiz's first frame; their page
    // set-ups must be in place before they enter their first page.
    hooks_.push_back(stage_.onCreate(std::string(panels::kLifelinePanelSymbol), [this](display::Clip& clip) {
        if (clip.instanceName() == panels::kLifelinePanelName) {
            lifeline_.adopt(clip);
        }
    }));
    hooks_.push_back(stage_.onCreate(std::string(panels::kAdvicePanelSymbol), [this](display::Clip& clip) {
        if (clip.instanceName() == panels::kAdvicePanelName) {
            advice_.adopt(clip);
        }
    }));
    display::Clip& quiz = page.attach(layout, std::string(kQuizSymbol), table_.topicKey);
    quiz_ = display::ClipRef(quiz);
    for (int n = 1; n <= kQuizScreens; ++n) {
        quiz.onFrame(n, [this, n](display::Clip& screen) {
            screen.holdAt(n);  // from its own set-up: stays on this screen
            if (n <= kQuestions) {
                enterQuestion(n);
            }
        });
    }
}

TopicQuiz::~TopicQuiz() {
    // The quiz's content, panels and bindings go with it.
    if (display::Clip* quiz = quiz_.get()) {
        if (display::Clip* page = page_.get()) {
            page->detach(*quiz);
        }
    }
}

void TopicQuiz::startQuiz() { showQuizScreen(1); }

void TopicQuiz::showQuizScreen(int n) {
    display::Clip* quiz = quiz_.get();
    if (quiz == nullptr || n < 1 || n > kQuizScreens) {
        return;
    }
    quizScreen_ = n;
    quiz->holdAt(n);  // runs the screen's set-up at once
}

void TopicQuiz::enterQuestion(int q) {
    const QuestionStep& s = step(q);
    show(kNext, false);
    hand(s.rightControl);
    for (const std::string_view wrong : s.wrongControls) {
        hand(wrong);
    }
    // Only question 1 gives the aids their hand cursor and hides the used marks: the
    // aids and marks are one object each for the whole quiz.
    if (q == 1) {
        for (const Aid& aid : kAids) {
            hand(aid.control);
            show(aid.usedMark, false);
        }
    }
    bind(s.rightControl, [this, q, right = s.rightControl] { answer(q, right); });
    for (const std::string_view wrong : s.wrongControls) {
        bind(wrong, [this, q, wrong] { answer(q, wrong); });
    }
    for (const Aid& aid : kAids) {
        bind(aid.control, [this, kind = aid.kind] { useAid(kind); });
    }
    if (s.nextScreen) {
        bind(kNext, [this] { goNext(); });
    }
    if (q == 1 && table_.hasAdvice) {
        bind(kAdviceButton, [this] { openAdvice(); });
    }
}

void TopicQuiz::answer(int q, std::string_view control) {
    const QuestionStep& s = step(q);
    if (control == s.rightControl) {
        rightAnswer(s);
    } else {
        wrongAnswer(s, control);
    }
}

void TopicQuiz::rightAnswer(const QuestionStep& s) {
    std::string_view highlight = s.rightControl;
    if (!s.nextScreen) {
        // The last right answer: the win screen first, then its own controls play.
        showQuizScreen(kWinScreen);
        highlight = kWinHighlight;
    }
    play(kLadder, s.ladderStart);
    play(highlight, 2);
    play(table_.applauseClip, 2);
    play(kFestive, 2);
    show(kNext, true);
    hold(kTryAgain, 1);
}

void TopicQuiz::wrongAnswer(const QuestionStep& s, std::string_view control) {
    const WrongAnswerOrder order = wrongAnswerOrder(s.number, control);
    if (order.highlightFirst) {
        play(control, 2);
        if (order.hidesNext) {
            show(kNext, false);
        }
        showQuizScreen(s.lossScreen);
    } else {
        showQuizScreen(s.lossScreen);
        play(control, 2);  // the loss screen's control of that name
    }
}

void TopicQuiz::useAid(AidKind kind) {
    const QuestionStep& s = step(quizScreen_);
    for (const Aid& aid : kAids) {
        if (aid.kind != kind) {
            continue;
        }
        if (aid.playsOverlay) {
            show(aid.usedMark, true);
            lifeline_.showPage(s.*aid.page);
            play(kRemovalOverlay, s.removalVariant);
        } else {
            lifeline_.showPage(s.*aid.page);
            show(aid.usedMark, true);
        }
    }
}

void TopicQuiz::goNext() {
    const QuestionStep& s = step(quizScreen_);
    if (!s.nextScreen) {
        return;
    }
    showQuizScreen(*s.nextScreen);
    if (s.nextOverlayReset) {
        hold(kRemovalOverlay, *s.nextOverlayReset);
    }
}

void TopicQuiz::openAdvice() { advice_.showPage(panels::kAdvicePage); }

// A step acts on the control of that name on the screen shown when it runs; where
// the screen has none, the step does nothing.
display::Clip* TopicQuiz::named(std::string_view name) const {
    display::Clip* quiz = quiz_.get();
    return quiz != nullptr ? quiz->find(name) : nullptr;
}

void TopicQuiz::play(std::string_view name, int frame) const {
    if (display::Clip* clip = named(name)) {
        clip->playFrom(frame);
    }
}

void TopicQuiz::hold(std::string_view name, int frame) const {
    if (display::Clip* clip = named(name)) {
        clip->holdAt(frame);
    }
}

void TopicQuiz::show(std::string_view name, bool visible) const {
    if (display::Clip* clip = named(name)) {
        clip->setVisible(visible);
    }
}

void TopicQuiz::hand(std::string_view name) const {
    if (display::Clip* clip = named(name)) {
        clip->setHandCursor(true);
    }
}

// What a question's set-up binds belongs to that question's screen: showing another
// quiz screen drops it, also on the aids, which stay the same objects.
void TopicQuiz::bind(std::string_view name, display::ClickHandler handler) const {
    display::Clip* quiz = quiz_.get();
    if (display::Clip* control = named(name); control != nullptr && quiz != nullptr) {
        control->bindClick(display::BindingOwner::frameOf(*quiz), std::move(handler));
    }
}

}  // namespace sullam::quiz
