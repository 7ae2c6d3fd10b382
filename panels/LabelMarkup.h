#pragma once
// The styled-text description of a label: a small XML document of the content,
//   <label><p font="Verdana" size="15" color="#ff6600" align="center"
//             direction="ltr" line-height="131.5%" margin="2">85%</p></label>
// read with libxml2. No DTD, no entity and no network is ever loaded; nesting and
// size are refused beyond what one paragraph needs.
//
// libxml2 keeps parser settings (blanks, indenting, line numbers, entities, external
// DTDs) for the whole process (per thread in Debian's build). Reading a label goes
// through ParserSettingsGuard, which saves them, sets what a label needs and restores
// them however the reading ends.

#include "display/TextLabel.h"

#include <optional>
#include <string>
#include <string_view>

namespace sullam::panels {

struct ParserSettings {
    int keepBlanks = 0, indentTreeOutput = 0, lineNumbers = 0, substituteEntities = 0,
        loadExternalDtd = 0, validate = 0, pedantic = 0, warnings = 0;

    static ParserSettings current();  // of the calling thread
    void apply() const;
    bool operator==(const ParserSettings&) const = default;
};

class ParserSettingsGuard {
public:
    ParserSettingsGuard();  // saves, then keeps white space as written and never re-indents
    ~ParserSettingsGuard();
    ParserSettingsGuard(const ParserSettingsGuard&) = delete;
    ParserSettingsGuard& operator=(const ParserSettingsGuard&) = delete;

private:
    ParserSettings saved_;
};

struct LabelMarkup {
    std::optional<display::TextLabel> label;  // its text and style; box and frames are the caller's
    int line = 0;                             // where the description went wrong
    std::string problem;                      // what was found and what was expected
};

inline constexpr std::size_t kLargestLabelMarkup = 4096;

// Reads one description; call it with a ParserSettingsGuard alive.
LabelMarkup readLabelMarkup(std::string_view markup);

}  // namespace sullam::panels
