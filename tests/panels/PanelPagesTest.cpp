// The lifeline result panel's page map, on the shipped content: which pages arm the
// close button, which are idle or free, and the pages each aid asks for.

#include "app/Game.h"
#include "panels/PanelPages.h"
#include "quiz/QuestionSteps.h"

#include <gtest/gtest.h>

namespace sullam::panels {
namespace {

std::optional<std::string> anyFont(const std::string& family) { return family; }

TEST(PanelPages, TheMapOfRolesByPage) {
    struct Case {
        int first, last;
        PageRole role;
    };
    const Case cases[] = {
        {1, 1, PageRole::Idle},      {2, 16, PageRole::Audience},  {17, 19, PageRole::Free},
        {20, 35, PageRole::Phone},   {36, 39, PageRole::Free},     {40, 54, PageRole::Removal},
        {55, 59, PageRole::Free},    {60, 75, PageRole::Phone},    {76, 79, PageRole::Free},
        {280, 295, PageRole::Phone}, {296, 299, PageRole::Free},   {300, 315, PageRole::Phone},
    };
    for (const Case& c : cases) {
        for (int page = c.first; page <= c.last; ++page) {
            EXPECT_EQ(pageRole(page), c.role) << "page " << page;
        }
    }
    int withSetUp = 0;
    for (int page = 1; page <= kPanelPages; ++page) {
        withSetUp += pageRole(page) != PageRole::Free ? 1 : 0;
    }
    EXPECT_EQ(withSetUp, 255) << "the idle page, 15 audience, 15 removal and 14 blocks of 16";
}

TEST(PanelPages, AudienceAndRemovalPagesAreTheSameForEveryTopic) {
    struct Case {
        int q, audience, removal;
    };
    for (const Case c : {Case{1, 2, 40}, Case{12, 13, 51}, Case{15, 16, 54}}) {
        for (const int base : kPhoneBases) {
            const auto steps = quiz::standardSteps(base, "mcbtn11");
            EXPECT_EQ(steps[static_cast<std::size_t>(c.q - 1)].audiencePage, c.audience);
            EXPECT_EQ(steps[static_cast<std::size_t>(c.q - 1)].removalPage, c.removal);
            EXPECT_EQ(pageRole(steps[static_cast<std::size_t>(c.q - 1)].phonePage), PageRole::Phone);
        }
    }
}

// Each page of the shipped panel, shown in a real quiz: result pages arm the close
// button, the idle page and the free numbers arm nothing.
TEST(PanelPages, OnTheShippedPanelOnlyResultPagesArmTheCloseButton) {
    app::Game::Loaded loaded = app::Game::load(SULLAM_CONTENT_DIR, anyFont, nullptr);
    ASSERT_TRUE(loaded.game) << loaded.report;
    loaded.game->start();
    loaded.game->shell().enterScreen(9);
    display::Clip* quiz = loaded.game->stage().root().find("quiz");
    ASSERT_NE(quiz, nullptr);
    display::Clip* panel = quiz->find("algomhorrsh");
    ASSERT_NE(panel, nullptr);
    for (int page = 1; page <= kPanelPages; ++page) {
        panel->holdAt(page);
        const display::Clip* close = panel->find("backgomhorr");
        const bool armed = close != nullptr && close->isBound() && loaded.game->stage().isShown(*close);
        const PageRole role = pageRole(page);
        EXPECT_EQ(armed, role != PageRole::Idle && role != PageRole::Free) << "page " << page;
        EXPECT_EQ(panel->currentFrame(), page);
        EXPECT_FALSE(panel->isPlaying()) << "page " << page << " holds";
    }
}

}  // namespace
}  // namespace sullam::panels
