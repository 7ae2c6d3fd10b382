// Hosting a quiz on a topic page: created on entry, started, discarded on leaving,
// on the shipped content with a stand-in quiz that records what the shell does.

#include "pack/PackLoader.h"
#include "display/render/Renderer.h"
#include "shell/AppShell.h"
#include "shell/ShellScreens.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace sullam::shell {
namespace {

// Lives in the fixture rather than in the quiz, so the lines a quiz writes, its discard line
// included, can still be read after the shell has destroyed it.
struct Log {
    std::vector<std::string> lines;
};

// Records its life in the log, with the screen shown at each moment.
class RecordingQuiz : public quiz::HostedQuiz {
public:
    // The log and the page clip are held by reference and used again in the destructor, so both
    // must outlive the quiz.
    RecordingQuiz(Log& log, const quiz::TopicTable& table, display::Clip& page)
        : log_(log), table_(table), page_(page) {
        log_.lines.push_back("create " + std::string(table_.topicKey) + " on " + frame());
    }
    // The frame is read here, at the moment of destruction, so the line shows whether the page
    // clip had already moved on when the shell let go of the quiz.
    ~RecordingQuiz() override {
        log_.lines.push_back("discard " + std::string(table_.topicKey) + " on " + frame());
    }
    void startQuiz() override { log_.lines.push_back("start " + std::string(table_.topicKey)); }
    int quizScreen() const override { return 1; }

private:
    std::string frame() const { return std::to_string(page_.currentFrame()); }
    Log& log_;
    const quiz::TopicTable& table_;
    display::Clip& page_;
};

// Deriving the phone base from the page gives distinct pages distinct bases: page 9 gets 180 and
// page 10 gets 200. A test that wants a clash on one of the two values must therefore overwrite
// that field itself.
quiz::TopicTable table(std::string_view key, int page) {
    quiz::TopicTable t;
    t.topicKey = key;
    t.shellScreen = page;
    t.phoneBase = 20 * page;
    return t;
}

// Loads the shipped content, builds a stage and a shell on it, and registers two tables. When
// loading fails the constructor records the failure and returns with `shell_` still null, which is
// why each test asserts `shell_` before using it.
class Hosting : public ::testing::Test {
protected:
    Hosting() {
        pack::ContentNeeds needs;
        declareShellNeeds(needs);
        pack::LoadResult loaded = pack::loadPack(SULLAM_CONTENT_DIR, needs, render::resolveFontFamily);
        if (!loaded.content) {
            ADD_FAILURE() << pack::formatErrors(loaded.errors);
            return;
        }
        content_ = std::make_unique<pack::ContentSet>(std::move(*loaded.content));
        stage_ = std::make_unique<display::Stage>(*content_);
        // The shell receives a factory instead of a quiz, so each entry to a page with a table
        // builds a fresh RecordingQuiz. They all write to the one `log_`, reached through the
        // captured `this`.
        shell_ = std::make_unique<AppShell>(*stage_, [this](const quiz::TopicTable& t, display::Clip& page) {
            return std::make_unique<RecordingQuiz>(log_, t, page);
        });
        shell_->registerTopicTables(tables_);
        shell_->enterScreen(1);
    }

    // Presses a control through the stage, at a point inside it, instead of calling the shell
    // directly. The ASSERT macros return from this helper only, so after a failed lookup the
    // calling test still runs on, and its later expectations may fail too.
    void click(std::string_view name) {
        display::Clip* control = stage_->root().find(name);
        ASSERT_NE(control, nullptr) << name;
        const auto at = stage_->pointInside(*control);
        ASSERT_TRUE(at.has_value()) << name;
        stage_->click(*at);
    }

    // The order of these members matters because they are destroyed in reverse. The shell goes
    // first and takes a quiz still hosted with it; that quiz's destructor writes to `log_` and
    // reads a clip of `stage_`, so both have to be declared above `shell_`.
    std::array<quiz::TopicTable, 2> tables_{table("alhodawalelm", 9), table("manllraeia", 10)};
    Log log_;
    std::unique_ptr<pack::ContentSet> content_;
    std::unique_ptr<display::Stage> stage_;
    std::unique_ptr<AppShell> shell_;
};

TEST_F(Hosting, EnteringAPageStartsItsTablesQuizAndLeavingDiscardsItFirst) {
    ASSERT_TRUE(shell_);
    shell_->enterScreen(4);
    click("alhodawalelm");
    EXPECT_EQ(shell_->currentScreen(), 9);
    ASSERT_NE(shell_->hostedQuiz(), nullptr);
    click("back55");
    EXPECT_EQ(shell_->currentScreen(), 4);
    EXPECT_EQ(shell_->hostedQuiz(), nullptr);
    // The log is compared whole, so an extra or missing line fails as well. The last entry must
    // say 9: a quiz discarded after the page clip had moved to the list would record another
    // frame.
    const std::vector<std::string> expected{
        "create alhodawalelm on 9",
        "start alhodawalelm",
        "discard alhodawalelm on 9",  // before the list is shown
    };
    EXPECT_EQ(log_.lines, expected);
}

// Moves by `enterScreen` alone, so discarding on leaving is shown not to depend on the back
// button. The second quiz is still hosted at the comparison, hence no second discard line.
TEST_F(Hosting, EnteringThePageAgainStartsANewQuiz) {
    ASSERT_TRUE(shell_);
    shell_->enterScreen(9);
    shell_->enterScreen(4);
    shell_->enterScreen(9);
    EXPECT_NE(shell_->hostedQuiz(), nullptr);
    const std::vector<std::string> expected{
        "create alhodawalelm on 9", "start alhodawalelm", "discard alhodawalelm on 9",
        "create alhodawalelm on 9", "start alhodawalelm",
    };
    EXPECT_EQ(log_.lines, expected);
}

// Page 7 is a topic page, but the fixture registers tables only for pages 9 and 10.
TEST_F(Hosting, APageWithoutATableHostsNothingAndKeepsItsBackButton) {
    ASSERT_TRUE(shell_);
    shell_->enterScreen(7);
    EXPECT_EQ(shell_->hostedQuiz(), nullptr);
    EXPECT_TRUE(log_.lines.empty());
    click("back55");
    EXPECT_EQ(shell_->currentScreen(), 4);
}

// The back target belongs to the page and not to the way it was reached: page 10 was entered from
// screen 5, yet `back55` leads to 4.
TEST_F(Hosting, ListBsButtonForPageTenRunsListAsTableAndLeadsBackToListA) {
    ASSERT_TRUE(shell_);
    shell_->enterScreen(5);
    click("manllraeia");
    EXPECT_EQ(shell_->currentScreen(), 10);
    EXPECT_EQ(log_.lines.back(), "start manllraeia");
    click("back55");
    EXPECT_EQ(shell_->currentScreen(), 4);
}

TEST_F(Hosting, TablesAreKeptInTheOrderOfRegistration) {
    ASSERT_TRUE(shell_);
    // A second registration adds to the fixture's two tables, so this one lands at index 2, and
    // entering page 14 shows that it is also used.
    const std::array<quiz::TopicTable, 1> more{table("esberyyanafs", 14)};
    EXPECT_TRUE(shell_->registerTopicTables(more));
    ASSERT_EQ(shell_->topicTables().size(), 3u);
    EXPECT_EQ(shell_->topicTables()[0]->topicKey, "alhodawalelm");
    EXPECT_EQ(shell_->topicTables()[2]->topicKey, "esberyyanafs");
    shell_->enterScreen(14);
    EXPECT_EQ(log_.lines.back(), "start esberyyanafs");
}

TEST_F(Hosting, ARowThatNamesATakenPageOrPhoneBaseIsRefusedWithItsWholeList) {
    ASSERT_TRUE(shell_);
    const std::size_t before = shell_->topicTables().size();
    // Each altered row clashes on one value only: `samePage` has page 9 with the free base 300,
    // while `sameBase` has the free page 15 with base 180.
    quiz::TopicTable samePage = table("alnefaq", 15);
    samePage.shellScreen = tables_.front().shellScreen;
    quiz::TopicTable sameBase = table("alnefaq", 15);
    sameBase.phoneBase = tables_.front().phoneBase;
    struct Case {
        const char* name;
        std::array<quiz::TopicTable, 2> rows;
    };
    // The first row of each list would be acceptable alone; the second causes the refusal. An
    // unchanged count thus shows that the first row was not kept, and it also lets the next case
    // start from the same state.
    const Case cases[] = {
        {"a page already registered", {table("zamanaloo", 16), samePage}},
        {"a phone base already registered", {table("zamanaloo", 16), sameBase}},
        {"two rows of one list on one page", {table("zamanaloo", 16), table("moftah", 16)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(shell_->registerTopicTables(c.rows));
        EXPECT_EQ(shell_->topicTables().size(), before) << "nothing of the list is registered";
    }
}

}  // namespace
}  // namespace sullam::shell
