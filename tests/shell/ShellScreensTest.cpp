// The screen table as data: every screen's targets are where the game's roads go.

#include "shell/ShellScreens.h"

#include <gtest/gtest.h>

#include <set>

namespace sullam::shell {
namespace {

TEST(ShellScreens, EveryTopicPageLeadsBackToItsList) {
    for (int page = 6; page <= 22; ++page) {
        SCOPED_TRACE(page);
        const ShellScreenSetUp& screen = shellScreen(page);
        ASSERT_EQ(screen.targets.size(), 1u);
        EXPECT_EQ(screen.targets[0].control, "back55");
        // Pages 6 to 13 belong to the list on screen 4, pages 14 to 22 to the one on screen 5;
        // moving a page between lists means moving this boundary.
        EXPECT_EQ(screen.targets[0].screen, page <= 13 ? 4 : 5);
        EXPECT_TRUE(isTopicPage(page));
    }
    for (int screen = 1; screen <= 5; ++screen) {
        EXPECT_FALSE(isTopicPage(screen));
    }
}

TEST(ShellScreens, NoButtonOpensTheHiddenPagesOrReturnsToTheFirstTwoScreens) {
    // Gathers the targets of every screen from 1 to `kScreenCount`. A set holds a screen once
    // however many controls lead to it, so `count` below yields 0 or 1, never the number of
    // buttons.
    std::set<int> opened;
    for (int n = 1; n <= kScreenCount; ++n) {
        for (const ShellTarget& target : shellScreen(n).targets) {
            opened.insert(target.screen);
        }
    }
    for (int never : {11, 12, 13, 20}) {
        EXPECT_EQ(opened.count(never), 0u) << never;
    }
    EXPECT_EQ(opened.count(1), 0u);
    EXPECT_EQ(opened.count(2), 1u) << "only Start opens the intro";
}

}  // namespace
}  // namespace sullam::shell
