#pragma once
// The poll bars `pol1` and `pol3` of the audience's vote: each plays from frame 1 when
// the content creates it, holds on its hold frame, and shows its percentage label on
// that frame alone. The label's style and text are the content's styled-text
// description (labels/<bar>.xml); its box and frame are the bar's own.

#include "display/Stage.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::panels {

struct PollBar {
    std::string_view symbol;   // and the instance name
    int holdFrame;
    double boxW, boxH;         // the label's box from the bar's origin
    std::string_view markup;   // the description's file in the pack
};

inline constexpr std::array<PollBar, 2> kPollBars{{
    {"pol1", 100, 45.05, 20.8, "labels/pol1.xml"},
    {"pol3", 101, 31.35, 22.25, "labels/pol3.xml"},  // 101, not 100
}};

// Registers the bar's label for its hold frame, under the parser settings guard, and
// tells the bar its labels are complete. A failure comes back after the settings are
// restored, as "line N: problem".
std::optional<std::string> registerPollBarLabel(display::Clip& bar, const PollBar& pollBar,
                                                std::string_view markup);

// The descriptions read from the pack, one per bar; `problems` lists, as
// "file:line:column: …", every description that is missing or does not register.
struct PollBarMarkups {
    std::array<std::string, kPollBars.size()> markup;
    std::vector<std::string> problems;
};
PollBarMarkups readPollBarMarkups(const std::filesystem::path& packDir);

// Sets up every bar that the content creates while it lives.
class PollBars {
public:
    PollBars(display::Stage& stage, const PollBarMarkups& markups);

private:
    std::vector<display::CreationHookHandle> hooks_;
};

}  // namespace sullam::panels
