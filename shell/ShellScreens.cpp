/*
 * Holds the shell's navigation as constant rows, each pairing a screen with its buttons and the
 * screens they open. Screen set-up reads a row through `shellScreen`, and `declareShellNeeds`
 * walks the same rows, so a control added to a target list is both bound and checked. The rows
 * keep only spans, so the target arrays must be static.
 */
#include "shell/ShellScreens.h"

#include <array>
#include <string>

namespace sullam::shell {
namespace {

constexpr std::array<ShellTarget, 1> kStart{{{"ebdaaa", 2}}};
constexpr std::array<ShellTarget, 1> kIntro{{{"maseqaaaaa", 3}}};
constexpr std::array<ShellTarget, 2> kChooser{{{"fsd11", kListB}, {"fsd22", kListA}}};
constexpr std::array<ShellTarget, 6> kTopicListA{{
    {"karmwmoroaa", 6},
    {"alrabeeee", 7},
    {"gheptaafekra", 8},
    {"alhodawalelm", 9},
    {"manllraeia", 10},
    {"back1", 3},
}};
// List B's button `manllraeia` opens page 10, list A's page of that topic.
constexpr std::array<ShellTarget, 10> kTopicListB{{
    {"back1", 3},
    {"zamanaloo", 16},
    {"saidalskor", 21},
    {"kalematsaheb", 18},
    {"moftah", 19},
    {"esberyyanafs", 14},
    {"alnefaq", 15},
    {"alnahall", 17},
    {"omalaseerrra", 22},
    {"manllraeia", 10},
}};
constexpr std::array<ShellTarget, 1> kBackToListA{{{"back55", kListA}}};
constexpr std::array<ShellTarget, 1> kBackToListB{{{"back55", kListB}}};

// Page 13 is the last of list A, a boundary that `listOfPage` repeats, so the two must change
// together. Page 10 goes back to list A even when list B opened it.
constexpr ShellScreenSetUp page(int n) {
    return {n, n <= 13 ? "TopicPage of list A" : "TopicPage of list B", "",
            n <= 13 ? std::span<const ShellTarget>(kBackToListA)
                    : std::span<const ShellTarget>(kBackToListB)};
}

// Order matters: `shellScreen` takes screen n from index n - 1 without looking at the row's own
// number.
constexpr std::array<ShellScreenSetUp, kScreenCount> kScreens{{
    {1, "StartScreen", "", kStart},
    {2, "IntroScreen", "maseqaaaaa", kIntro},
    {3, "ListChooser", "", kChooser},
    {4, "TopicListA", "", kTopicListA},
    {5, "TopicListB", "", kTopicListB},
    page(6), page(7), page(8), page(9), page(10), page(11), page(12), page(13),
    page(14), page(15), page(16), page(17), page(18), page(19), page(20), page(21), page(22),
}};

}  // namespace

// `at` throws std::out_of_range outside 1..22: 0 wraps to a huge index, and 23 gives index 22, one
// past the end.
const ShellScreenSetUp& shellScreen(int n) { return kScreens.at(static_cast<std::size_t>(n - 1)); }

bool isTopicPage(int n) { return n >= 6 && n <= kScreenCount; }

int listOfPage(int n) { return n <= 13 ? kListA : kListB; }

void declareShellNeeds(pack::ContentNeeds& needs) {
    needs.symbol("", kScreenCount, "the shell's 22 screens");
    for (const ShellScreenSetUp& screen : kScreens) {
        const std::string why = "the shell's screen " + std::to_string(screen.screen);
        // The hand-cursor control is not declared separately: the only one, `maseqaaaaa`, is also
        // a target of screen 2.
        for (const ShellTarget& target : screen.targets) {
            needs.control("", screen.screen, std::string(target.control), why);
        }
    }
    // `back` is part of the shell's content and nothing binds it: it stands only on
    // pages that no control opens, so a player never meets a button that does nothing.
    for (int n : {11, 12, 13}) {
        needs.control("", n, "back", "the shell's page " + std::to_string(n));
    }
}

}  // namespace sullam::shell
