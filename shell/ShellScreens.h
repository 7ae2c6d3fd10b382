#pragma once
// The shell's screen table: for each of the 22 screens, the control that gets the
// hand cursor and the screen that each of its buttons opens. Constant data; the
// shell reads it on every screen entry and the content check reads it at start.

#include "pack/ContentNeeds.h"

#include <span>
#include <string_view>

namespace sullam::shell {

inline constexpr int kScreenCount = 22;
inline constexpr int kListA = 4;
inline constexpr int kListB = 5;

struct ShellTarget {
    std::string_view control;
    int screen;
};

struct ShellScreenSetUp {
    int screen;
    std::string_view name;        // for reports and readers
    std::string_view handCursor;  // a control given the hand cursor, or empty
    std::span<const ShellTarget> targets;
};

// The set-up of screen n (1..22).
const ShellScreenSetUp& shellScreen(int n);

// Whether n is a topic page (6..22), and the list its back button leads to.
bool isTopicPage(int n);
int listOfPage(int n);

// Declares every screen and control that the shell addresses, on the stage's root
// symbol (named by the empty symbol name), plus the unbound `back` of pages 11-13.
void declareShellNeeds(pack::ContentNeeds& needs);

}  // namespace sullam::shell
