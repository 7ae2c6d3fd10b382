#pragma once
// The names by which the quiz addresses its content: one layout, the symbol `quiz`,
// serves every topic; its screens are frames 1-19.

#include "quiz/TopicTable.h"

#include <string_view>

namespace sullam::quiz {

inline constexpr std::string_view kQuizSymbol = "quiz";
inline constexpr int kQuizScreens = 19;

inline constexpr std::string_view kNext = "altaly";
inline constexpr std::string_view kLadder = "moveup2";
inline constexpr std::string_view kFestive = "festeval";
inline constexpr std::string_view kTryAgain = "trayagain";
inline constexpr std::string_view kRemovalOverlay = "hazfegaba33";
inline constexpr std::string_view kAdviceButton = "wasaiaaa";
inline constexpr std::string_view kWinHighlight = "mcbtn1";

enum class AidKind { Audience, Phone, Removal };

// An aid: its control, the mark that shows it was taken, the page of the question's
// step that it asks the lifeline result panel for, and whether it plays the removal
// overlay (that aid shows its mark first, then its page, then plays the overlay).
struct Aid {
    AidKind kind;
    std::string_view control;
    std::string_view usedMark;
    int QuestionStep::*page;
    bool playsOverlay;
};

inline constexpr Aid kAids[] = {
    {AidKind::Audience, "gomhoor", "gomhoor3", &QuestionStep::audiencePage, false},
    {AidKind::Phone, "etessal", "etessal2", &QuestionStep::phonePage, false},
    {AidKind::Removal, "hazf", "hazf2", &QuestionStep::removalPage, true},
};

}  // namespace sullam::quiz
