/*
 * Turns one topic table into demands on the content, recorded in `needs` and tied to the table's
 * topic. Answer controls and Next are asked for screen by screen from the table's steps, while the
 * aids, panels and other clips that later screens reuse are declared across all the screens. A
 * minimum frame count has to cover the highest frame that the quiz sends that clip to.
 */
#include "quiz/QuizNeeds.h"

#include "panels/AdvicePanel.h"
#include "panels/LifelinePanel.h"
#include "quiz/QuestionSteps.h"
#include "quiz/QuizLayout.h"

#include <algorithm>
#include <string>

namespace sullam::quiz {

void declareQuizNeeds(pack::ContentNeeds& needs, const TopicTable& table) {
    const std::string quiz(kQuizSymbol);
    const std::string topic(table.topicKey);
    const std::string why = "the quiz of " + topic;
    auto control = [&](int frame, std::string_view name) {
        needs.control(quiz, frame, std::string(name), why).inTopic(topic);
    };
    auto absent = [&](int frame, std::string_view name, const std::string& because) {
        needs.absent(quiz, frame, std::string(name), because).inTopic(topic);
    };
    // One object each across the quiz's screens: what a step does to them holds on
    // every later screen.
    auto persistent = [&](std::string_view name, int minFrames, bool isControl) {
        pack::Need& need = isControl ? needs.control(quiz, 1, std::string(name), why, minFrames)
                                     : needs.child(quiz, 1, std::string(name), why, minFrames);
        need.inTopic(topic).across(1, kQuizScreens);
    };

    needs.symbol(quiz, kQuizScreens, "the quiz's 19 screens");
    for (const QuestionStep& s : table.steps) {
        control(s.number, s.rightControl);
        for (const std::string_view wrong : s.wrongControls) {
            control(s.number, wrong);
        }
        control(s.number, kNext);
    }
    // Exactly four answer controls on question 2: the row's, never a fifth.
    const bool fifth = table.question2Control == "mcbtn11";
    // With `mcbtn11` in the table, screen 2 must lack `mcbtn1`, and the other way round; the loop
    // above has already asked for the right one.
    absent(2, fifth ? "mcbtn1" : "mcbtn11",
           why + ": question 2's right answer stands on " + std::string(table.question2Control) +
               ", and four answers are shown, not five");
    for (const Aid& aid : kAids) {
        persistent(aid.control, 1, true);
        persistent(aid.usedMark, 1, false);
    }
    // The last step starts highest, at 27 + 100 * 14 = 1427, so a clip of that length reaches
    // every question's start.
    persistent(kLadder, table.steps.back().ladderStart, false);
    persistent(table.applauseClip, 2, false);
    persistent(kFestive, 2, false);
    persistent(kTryAgain, 1, false);
    // The variants are not in ascending order, so the largest is searched for; it is 302 at
    // present.
    int lastVariant = 0;
    for (const int variant : kRemovalVariants) {
        lastVariant = std::max(lastVariant, variant);
    }
    persistent(kRemovalOverlay, lastVariant, false);
    persistent(panels::kLifelinePanelName, panels::kPanelPages, false);
    persistent(panels::kAdvicePanelName, panels::kAdvicePage, false);
    // Where the loss screen comes first its controls take the highlight, and the win
    // screen plays the last right answer's steps on its own controls.
    for (const int loss : {17, 18}) {
        // Screen 16 is left out because questions 1 to 5 play the highlight before they leave
        // their own screen. The first step's wrong controls stand for all, since every step gets
        // the same three.
        for (const std::string_view wrong : table.steps.front().wrongControls) {
            control(loss, wrong);
        }
    }
    control(kWinScreen, kWinHighlight);
    if (table.hasAdvice) {
        control(1, kAdviceButton);
        control(1, "mc_hzf1");
        control(1, "mc_hzf2");
        absent(1, table.applauseClip == "tasfeq" ? "tasfeqrabee" : "tasfeq",
               why + ": a quiz shows its own applause only");
    } else {
        for (const char* name : {"wasaiaaa", "mc_hzf1", "mc_hzf2"}) {
            absent(1, name, why + ": only the topic with advice has it");
        }
    }
    needs.topicFields(quiz, topic, why);
}

}  // namespace sullam::quiz
