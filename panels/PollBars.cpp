/*
 * Reads the label descriptions of the poll bars from the pack and puts a label on each bar clip
 * that the stage creates. readPollBarMarkups loads and tries out the texts, collecting problems
 * instead of stopping at the first. The PollBars constructor then sets one creation hook per bar,
 * and the hook calls registerPollBarLabel, which parses the stored text anew for that clip.
 */
#include "panels/PollBars.h"

#include "panels/LabelMarkup.h"

#include <fstream>
#include <sstream>

namespace sullam::panels {

// Returns nullopt on success and the problem otherwise; after a failure the bar has no new label
// and `labelsComplete` is not called.
std::optional<std::string> registerPollBarLabel(display::Clip& bar, const PollBar& pollBar,
                                                std::string_view markup) {
    LabelMarkup read;
    {
        const ParserSettingsGuard guard;
        read = readLabelMarkup(markup);
        if (read.label) {
            display::TextLabel& label = *read.label;
            label.x = 0;
            label.y = 0;
            label.w = pollBar.boxW;
            label.h = pollBar.boxH;
            // First and last frame are the same, so the label belongs to the hold frame alone.
            label.firstFrame = pollBar.holdFrame;
            label.lastFrame = pollBar.holdFrame;
            bar.addLabel(std::move(label));
        }
    }  // the settings are restored here, before a failure is passed on
    if (!read.label) {
        return "line " + std::to_string(read.line) + ": " + read.problem;
    }
    bar.labelsComplete();
    return std::nullopt;
}

PollBarMarkups readPollBarMarkups(const std::filesystem::path& packDir) {
    PollBarMarkups result;
    for (std::size_t i = 0; i < kPollBars.size(); ++i) {
        const PollBar& pollBar = kPollBars[i];
        const std::string file(pollBar.markup);
        std::error_code error;
        const auto path = packDir / file;
        // A path that is not a regular file counts as size 0 and so shares the branch of an empty
        // file. The size is checked before the text is read into memory.
        const auto size = std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
        if (error || size == 0 || size > kLargestLabelMarkup) {
            result.problems.push_back(file + ":1:1: found " + (size == 0 ? "no file" : "a file too large") +
                                      ", expected the styled-text description of the poll bar `" +
                                      std::string(pollBar.symbol) + "`'s label");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Stored at the bar's index in kPollBars, by which the PollBars constructor finds it
        // again.
        result.markup[i] = text.str();
        // Registered once on a bar of its own, so that a description that would fail
        // on every audience page fails here, at start.
        const ParserSettingsGuard guard;
        const LabelMarkup read = readLabelMarkup(result.markup[i]);
        if (!read.label) {
            result.problems.push_back(file + ":" + std::to_string(std::max(1, read.line)) + ":1: " + read.problem);
        }
    }
    return result;
}

PollBars::PollBars(display::Stage& stage, const PollBarMarkups& markups) {
    for (std::size_t i = 0; i < kPollBars.size(); ++i) {
        const PollBar& pollBar = kPollBars[i];
        const std::string& markup = markups.markup[i];
        // The hook keeps a reference to the markup, not a copy, so the PollBarMarkups given to the
        // constructor must outlive the hooks.
        hooks_.push_back(stage.onCreate(std::string(pollBar.symbol), [&pollBar, &markup](display::Clip& bar) {
            // It plays from frame 1 as every new clip does; its hold frame stops it.
            bar.onFrame(pollBar.holdFrame, [](display::Clip& self) { self.stop(); });
            registerPollBarLabel(bar, pollBar, markup);
        }));
    }
}

}  // namespace sullam::panels
