// What the pack fuzzer found in label markup, kept as fixed cases: a problem of a
// label's markup stays on the one line of its report, whatever the markup holds.

#include "panels/LabelMarkup.h"

#include <gtest/gtest.h>

namespace sullam::fuzz {
namespace {

TEST(FoundCases, ALabelsProblemStaysOnOneLine) {
    const std::string p =
        R"(<p font="Verdana" size="15" color="#ff6600" align="center" direction="ltr" line-height="131.5%" margin="2">)";
    const struct {
        const char* name;
        std::string markup;
        std::string problem;
    } cases[] = {
        // libxml2 tells this one on two lines.
        {"bytes that are not UTF-8", "<label>" + p + "\xff\xfe</p></label>",
         "found markup that does not parse (Input is not proper UTF-8, indicate encoding ! Bytes: 0xFF 0xFE 0x3C "
         "0x2F), expected a <label> document"},
        {"a line break written as a character reference in an attribute",
         "<label><p font=\"Verdana\" size=\"15\" color=\"#ff6600\" align=\"&#10;middle\" direction=\"ltr\" "
         "line-height=\"131.5%\" margin=\"2\">8</p></label>",
         "found align=\"\\nmiddle\", expected left, center or right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const panels::ParserSettingsGuard guard;
        const panels::LabelMarkup read = panels::readLabelMarkup(c.markup);
        EXPECT_FALSE(read.label.has_value());
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.problem.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace sullam::fuzz
