#include "app/Game.h"

#include "panels/PanelNeeds.h"
#include "quiz/QuizLayout.h"
#include "quiz/QuizNeeds.h"
#include "quiz/TopicQuiz.h"
#include "shell/ShellScreens.h"
#include "topics/TopicTables.h"

#include <cassert>
#include <system_error>
#include <utility>

namespace sullam::app {

Game::Loaded Game::load(const std::filesystem::path& contentDir, const pack::FontResolver& fonts,
                        display::SoundSink* sounds, const pack::SvgChecker& svgs) {
    pack::ContentNeeds needs;
    shell::declareShellNeeds(needs);
    panels::declarePanelNeeds(needs);
    for (const auto list : {topics::listATopicTables(), topics::listBTopicTables()}) {
        for (const quiz::TopicTable& table : list) {
            quiz::declareQuizNeeds(needs, table);
        }
    }

    pack::LoadResult result = pack::loadPack(contentDir, needs, fonts, svgs);
    panels::PollBarMarkups pollBars = panels::readPollBarMarkups(contentDir);
    if (!result.content || !pollBars.problems.empty()) {
        Loaded failed;
        std::string problems = pack::formatErrors(result.errors);
        for (const std::string& problem : pollBars.problems) {
            problems += problem + "\n";
        }
        failed.report = "The game cannot start: its content in " + contentDir.string() +
                        " has problems:\n" + problems;
        return failed;
    }
    Loaded loaded;
    loaded.game = std::make_unique<Game>(
        Key{}, std::make_unique<pack::ContentSet>(std::move(*result.content)), std::move(pollBars), sounds);
    return loaded;
}

Game::Game(Key, std::unique_ptr<pack::ContentSet> content, panels::PollBarMarkups pollBars,
           display::SoundSink* sounds)
    : content_(std::move(content)),
      pollBars_(std::move(pollBars)),
      stage_(std::make_unique<display::Stage>(*content_, sounds)),
      shell_(std::make_unique<shell::AppShell>(*stage_, [this](const quiz::TopicTable& table, display::Clip& page) {
          std::unique_ptr<quiz::HostedQuiz> hosted;
          if (const pack::Symbol* layout = content_->symbol(quiz::kQuizSymbol)) {
              hosted = std::make_unique<quiz::TopicQuiz>(table, page, *layout, pollBars_);
          }
          return hosted;
      })) {}

Game::~Game() {
    // The shell's quiz lives on the stage: it goes first, then the stage, then the content.
    shell_.reset();
    stage_.reset();
}

// The topic tables are registered here, once the window is open and the content is
// loaded (the window's program loads on a thread of its own while the window opens),
// and before the first screen is shown.
void Game::start() {
    // Both lists are constants that a test proves apart; a clash would be refused here.
    const bool registered = shell_->registerTopicTables(topics::listATopicTables()) &&
                            shell_->registerTopicTables(topics::listBTopicTables());
    assert(registered && "the topic tables name each page and phone base once");
    (void)registered;
    shell_->enterScreen(1);
}

std::filesystem::path findContentDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path bin = error ? std::filesystem::current_path() : exe.parent_path();
    return (bin / ".." / "share" / "sullam" / "content").lexically_normal();
}

}  // namespace sullam::app
