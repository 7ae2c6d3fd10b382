// The poll bars' labels: read from their styled-text description under the parser
// settings guard, shown on the hold frame alone; and descriptions that are refused.

#include "display/Stage.h"
#include "panels/LabelMarkup.h"
#include "panels/PollBars.h"
#include "tests/display/TestPack.h"

#include <gtest/gtest.h>

#include <thread>

namespace sullam::panels {
namespace {

// The paragraph stands on a line of its own, indented, so a reading that succeeds also shows that
// line breaks and blanks around <p> are accepted.
const std::string kGood =
    "<?xml version=\"1.0\"?>\n<label>\n  <p font=\"Verdana\" size=\"15\" color=\"#ff6600\" align=\"center\" "
    "direction=\"ltr\" line-height=\"131.5%\" margin=\"2\">85%</p>\n</label>\n";

// Settings unlike both the library's defaults and what a label sets.
ParserSettings unusual() { return {0, 1, 0, 1, 0, 0, 1, 0}; }

// Each guard lives in an inner block so that its destructor has run before the settings are
// compared. Starting from unusual() matters: a guard that put back the library's defaults instead
// of the values it found would fail here.
TEST(ParserSettingsGuard, LeavesTheSettingsAsItFoundThemWhetherReadingSucceedsOrFails) {
    // The test overwrites this thread's settings by hand, and the guards only bring back
    // unusual(), so the values from before the test are kept here and applied again at the end.
    const ParserSettings before = ParserSettings::current();
    unusual().apply();
    {
        const ParserSettingsGuard guard;
        // The guard sets the values a label needs as soon as it is constructed, before anything is
        // read.
        EXPECT_EQ(ParserSettings::current().keepBlanks, 1);
        EXPECT_EQ(ParserSettings::current().indentTreeOutput, 0);
        EXPECT_TRUE(readLabelMarkup(kGood).label);
    }
    EXPECT_EQ(ParserSettings::current(), unusual());
    {
        const ParserSettingsGuard guard;
        // The tags are left open, so the parser gives up part way; the settings must come back
        // after that path too.
        EXPECT_FALSE(readLabelMarkup("<label><p>").label);
    }
    EXPECT_EQ(ParserSettings::current(), unusual());
    {
        const ParserSettingsGuard guard;  // the failure before leaves nothing behind
        const LabelMarkup again = readLabelMarkup(kGood);
        ASSERT_TRUE(again.label);
        EXPECT_EQ(again.label->text, "85%");
    }
    before.apply();
}

// The settings belong to the thread that applies them. The other thread starts from unusual() and
// checks its own restoration, while this thread compares its values from before and after.
TEST(ParserSettingsGuard, OnAnotherThreadRestoresThatThreadAndLeavesThisOneAlone) {
    const ParserSettings here = ParserSettings::current();
    bool restoredThere = false;
    std::thread other([&] {
        unusual().apply();
        {
            const ParserSettingsGuard guard;
            // One reading succeeds and one fails under the same guard; the results are dropped
            // because the settings alone are being checked.
            readLabelMarkup(kGood);
            readLabelMarkup("not xml");
        }
        // Compared outside the inner block, after the guard is gone, and on the thread whose
        // settings are in question.
        restoredThere = ParserSettings::current() == unusual();
    });
    // The join must come before restoredThere is read: it orders the other thread's write before
    // this thread's read, and destroying a thread that is still joinable would end the program.
    other.join();
    EXPECT_TRUE(restoredThere);
    EXPECT_EQ(ParserSettings::current(), here);
}

TEST(LabelMarkup, ReadsTheStyleAndKeepsWhiteSpaceAsWritten) {
    const ParserSettingsGuard guard;
    // Here <p> follows <label> directly, so the blanks in the markup's content are those of the
    // text itself: one leading and one before the percent sign.
    const LabelMarkup read = readLabelMarkup(
        "<label><p font=\"Verdana\" size=\"15\" color=\"#ff6600\" align=\"center\" direction=\"ltr\" "
        "line-height=\"131.5%\" margin=\"2\"> 5 %</p></label>");
    ASSERT_TRUE(read.label) << read.problem;
    const display::TextStyle& s = read.label->style;
    EXPECT_EQ(read.label->text, " 5 %");
    EXPECT_EQ(s.family, "Verdana");
    EXPECT_DOUBLE_EQ(s.size, 15);
    // A percentage becomes a factor: 131.5% is 1.315.
    EXPECT_DOUBLE_EQ(s.lineHeight, 1.315);
    EXPECT_DOUBLE_EQ(s.margin, 2);
    EXPECT_EQ(s.align, display::TextStyle::Align::Center);
    EXPECT_FALSE(s.rightToLeft);
    EXPECT_NEAR(s.color.r, 1.0, 1e-9);
    // Colour channels run from 0 to 1: hex 66 is 102, and 102 / 255 is 0.4.
    EXPECT_NEAR(s.color.g, 0.4, 1e-9);
    EXPECT_NEAR(s.color.b, 0.0, 1e-9);
}

// Each refusal must give no label, the line of the offending part counted from 1, and a problem
// text with a known beginning. The rest of that text is free to change.
TEST(LabelMarkup, RefusesWhatALabelDoesNotNeed) {
    struct Case {
        const char* name;
        std::string markup;
        int line;
        std::string problemStart;
    };
    // A complete opening tag, shared so that a case built on it is refused for its one difference
    // and not for a missing attribute.
    const std::string p = "<p font=\"Verdana\" size=\"15\" color=\"#ff6600\" align=\"center\" direction=\"ltr\" "
                          "line-height=\"131.5%\" margin=\"2\">";
    // The line breaks in the markup decide the expected lines: the nested <b> and the second
    // paragraph each follow one, hence 2. Both entity cases expect the DOCTYPE to be named,
    // whatever it declares. The 5000 blanks are not XML either, so their expected text shows that
    // size is judged before parsing.
    const Case cases[] = {
        {"a declared entity", "<!DOCTYPE label [<!ENTITY a \"aaaa\">]>\n<label>" + p + "&a;</p></label>", 1,
         "found a DOCTYPE"},
        {"an external entity", "<!DOCTYPE label [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><label>" + p +
                                   "&x;</p></label>", 1, "found a DOCTYPE"},
        {"nested markup", "<label>\n" + p + "<b>85%</b></p></label>", 2, "found <b> inside <p>"},
        {"two paragraphs", "<label>" + p + "1</p>\n" + p + "2</p></label>", 2,
         "found more than one paragraph"},
        {"a missing colour", "<label><p font=\"Verdana\" size=\"15\" align=\"center\" direction=\"ltr\" "
                             "line-height=\"131.5%\" margin=\"2\">5%</p></label>", 1, "found a <p> without all"},
        {"not XML", "<label><p>", 1, "found markup that does not parse"},
        {"too large", std::string(5000, ' '), 1, "found 5000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParserSettingsGuard guard;
        const LabelMarkup read = readLabelMarkup(c.markup);
        EXPECT_FALSE(read.label);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.problem.substr(0, c.problemStart.size()), c.problemStart) << read.problem;
    }
}

TEST(PollBars, PlayFromFrame1AndShowTheirLabelOnTheHoldFrameAlone) {
    testing::TestPack pack;
    for (const PollBar& bar : kPollBars) {
        pack.symbol(std::string(bar.symbol), 120);
    }
    pack::Symbol& root = pack.symbol("root", 2);
    // The root stops on both frames, so it stays on frame 2, where the bars stand, for all the
    // ticks below.
    root.stops = {1, 2};
    testing::TestPack::instance(root, "pol1", "pol1", 2, 2);
    testing::TestPack::instance(root, "pol3", "pol3", 2, 2);
    display::Stage stage(pack.set);
    PollBarMarkups markups;
    // One markup for each of the two bars; both may carry the same text.
    markups.markup = {kGood, kGood};
    const PollBars bars(stage, markups);

    stage.root().holdAt(2);
    // At a frame a tick, 130 ticks outlast a bar's 120 frames, which leaves time to reach the hold
    // frame and to show that the bar stays there.
    for (int tick = 1; tick <= 130; ++tick) {
        stage.tick();
        for (const PollBar& bar : kPollBars) {
            const display::Clip& clip = *stage.root().find(bar.symbol);
            const int frame = clip.currentFrame();
            ASSERT_LE(frame, bar.holdFrame) << bar.symbol << " holds";
            // The empty check comes first because front() on an empty list is undefined.
            const bool labelled = !clip.labels().empty() && clip.labels().front().existsOn(frame);
            // The comparison works both ways: a label that shows early fails, and so does a hold
            // frame without one.
            EXPECT_EQ(labelled, frame == bar.holdFrame) << bar.symbol << " on frame " << frame;
        }
    }
    EXPECT_FALSE(stage.root().find("pol1")->isPlaying());
    EXPECT_DOUBLE_EQ(stage.root().find("pol3")->labels().front().w, 31.35);
}

}  // namespace
}  // namespace sullam::panels
