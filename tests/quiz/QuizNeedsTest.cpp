// The shipped pack, changed in one place, is refused at start with the place of what a
// topic's quiz would miss: the game's own needs per topic table, checked at load.

#include "app/Game.h"
#include "pack/SvgCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace sullam::app {
namespace {

namespace fs = std::filesystem;

// Returns the whole file as one string. A file that cannot be opened gives an empty string, which
// the search for the text to replace then reports.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Any font is there: the needs, not the fonts, are under test.
std::optional<std::string> anyFont(const std::string& family) { return family; }

// The unchanged pack must load; otherwise a refusal in the next test would not show that its one
// edit was the cause.
TEST(QuizNeeds, TheShippedPackHasWhatEveryTopicsQuizAddresses) {
    const Game::Loaded loaded = Game::load(SULLAM_CONTENT_DIR, anyFont, nullptr, pack::parseSvgFile);
    EXPECT_TRUE(loaded.game) << loaded.report;
}

TEST(QuizNeeds, APackLackingWhatAQuizAddressesIsRefusedWithItsPlace) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        std::vector<std::string> reported;  // each appears in the report
    };
    // Each case makes one edit. Without except_topics, alnahall gets mcbtn11 beside its own
    // mcbtn1, which makes five answers. Ending the removal overlay at frame 15 takes it away from
    // the loss screens, 16 to 18.
    const Case cases[] = {
        {"a fifth answer on question 2 where the row has none", "symbols/quiz.toml",
         "except_topics = [\"alnahall\", \"omalaseerrra\"]\n", "", {"symbols/quiz.toml:", "mcbtn11", "alnahall"}},
        {"the lifeline result panel renamed", "symbols/quiz.toml", "name = \"algomhorrsh\"",
         "name = \"algomhorrsh_old\"", {"algomhorrsh", "the quiz of karmwmoroaa"}},
        {"the removal overlay split from the loss screens", "symbols/quiz.toml",
         "name = \"hazfegaba33\"\nsymbol = \"quiz_removal_overlay\"\nframes = [1, 19]",
         "name = \"hazfegaba33\"\nsymbol = \"quiz_removal_overlay\"\nframes = [1, 15]", {"hazfegaba33"}},
        {"the lifeline panel without its close button", "symbols/panels.toml", "name = \"backgomhorr\"",
         "name = \"backgomhorr_old\"", {"backgomhorr", "page 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes running side by side out of each other's copy.
        // Removing the directory first clears what an interrupted run with the same id may have
        // left.
        const fs::path dir = fs::temp_directory_path() / ("quiz-needs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(SULLAM_CONTENT_DIR, dir, fs::copy_options::recursive);
        std::string text = readFile(dir / c.file);
        const std::size_t at = text.find(c.from);
        // Replacing at npos would throw, so a shipped file whose wording has moved on stops the
        // test here with a clear message.
        ASSERT_NE(at, std::string::npos) << "the shipped file changed: " << c.from;
        text.replace(at, c.from.size(), c.to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the pack is loaded.
        std::ofstream(dir / c.file) << text;

        const Game::Loaded loaded = Game::load(dir, anyFont, nullptr);
        EXPECT_FALSE(loaded.game);
        for (const std::string& part : c.reported) {
            EXPECT_NE(loaded.report.find(part), std::string::npos) << part << " in:\n" << loaded.report;
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace sullam::app
