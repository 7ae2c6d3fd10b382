// What the program's logic needs from the content, met and unmet: each unmet need is
// reported at the symbol (or the child) that falls short, saying who needed it.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace sullam::pack {
namespace {

using testing::PackDir;

// Added to the good pack: `screens` holds a named container `box`, an unnamed
// container `outer` (which holds the unnamed `panel`), a rect and a plain instance.
constexpr const char* kScreens = R"([[symbol]]
name = "panel"
frames = 2
[[symbol.child]]
name = "inner"
frames = 1
symbol = "back_button"
[[symbol.child]]
name = "later"
frames = 2
symbol = "back_button"

[[symbol]]
name = "outer"
[[symbol.child]]
symbol = "panel"

[[symbol]]
name = "plain"
[[symbol.child]]
rect = { w = 1, h = 1 }

[[symbol]]
name = "boxed"
[[symbol.child]]
name = "hidden"
symbol = "back_button"

[[symbol]]
name = "screens"
frames = 3
[[symbol.child]]
name = "box"
frames = 1
symbol = "boxed"
[[symbol.child]]
frames = [1, 2]
symbol = "outer"
[[symbol.child]]
name = "art"
rect = { w = 1, h = 1 }
[[symbol.child]]
name = "still"
symbol = "plain"
)";

struct NeedCase {
    const char* name;
    std::function<void(ContentNeeds&)> declare;
    const char* expected;  // the whole report; "" when the need is met
};

TEST(Needs, MetAndUnmet) {
    const NeedCase cases[] = {
        {"a symbol with enough frames", [](ContentNeeds& n) { n.symbol("screens", 3, "the quiz"); },
         ""},
        {"a symbol with too few frames",
         [](ContentNeeds& n) { n.symbol("screens", 4, "the quiz's screens"); },
         "symbols/needs.toml:29:1: symbol `screens` has 3 frames, fewer than 4 (needed by the quiz's screens)\n"},
        {"a missing symbol", [](ContentNeeds& n) { n.symbol("lobby", 1, "the lobby"); },
         "symbols: no symbol named `lobby` (needed by the lobby)\n"},
        {"a frame that is there",
         [](ContentNeeds& n) { n.child("screens", 3, "", "the last screen"); }, ""},
        {"a frame that is not",
         [](ContentNeeds& n) { n.child("screens", 4, "", "the fourth screen"); },
         "symbols/needs.toml:29:1: symbol `screens` has no frame 4 (needed by the fourth screen)\n"},
        {"a control on its frame",
         [](ContentNeeds& n) { n.control("shell", 2, "back", "the shell's screen 2", 2); }, ""},
        {"the empty symbol name is the stage's root",
         [](ContentNeeds& n) { n.control("", 1, "back", "the root's screen 1"); },
         "symbols/shell.toml:1:1: symbol `shell` frame 1 has no control `back` (needed by the root's screen 1)\n"},
        {"a control off its span",
         [](ContentNeeds& n) { n.control("shell", 1, "back", "the shell's screen 1"); },
         "symbols/shell.toml:1:1: symbol `shell` frame 1 has no control `back` (needed by the shell's screen 1)\n"},
        {"a child of a missing symbol's frame",
         [](ContentNeeds& n) { n.child("shell", 5, "back", "a screen"); },
         "symbols/shell.toml:1:1: symbol `shell` has no frame 5 (needed by a screen)\n"},
        {"a named child", [](ContentNeeds& n) { n.child("screens", 1, "box", "the box"); }, ""},
        {"a control inside two unnamed containers",
         [](ContentNeeds& n) { n.control("screens", 2, "inner", "the inner button"); }, ""},
        {"inside containers only where they stand",
         [](ContentNeeds& n) { n.child("screens", 3, "inner", "the inner button"); },
         "symbols/needs.toml:29:1: symbol `screens` frame 3 has no child `inner` (needed by the inner button)\n"},
        {"inside containers only on their first frame",
         [](ContentNeeds& n) { n.child("screens", 1, "later", "the later button"); },
         "symbols/needs.toml:29:1: symbol `screens` frame 1 has no child `later` (needed by the later button)\n"},
        {"not inside a named container",
         [](ContentNeeds& n) { n.control("screens", 1, "hidden", "the hidden one"); },
         "symbols/needs.toml:29:1: symbol `screens` frame 1 has no control `hidden` (needed by the hidden one)\n"},
        {"a rect where an instance is needed",
         [](ContentNeeds& n) { n.child("screens", 3, "art", "the art"); },
         "symbols/needs.toml:39:1: `art` on frame 3 of symbol `screens` is a rect, not an instance of a symbol "
         "(needed by the art)\n"},
        {"an instance that is no control",
         [](ContentNeeds& n) { n.control("screens", 3, "still", "the still one"); },
         "symbols/needs.toml:42:1: `still` on frame 3 of symbol `screens` is an instance of `plain`, which is not "
         "a control; give `plain` button = true (needed by the still one)\n"},
        {"an instance that is no control is still a child",
         [](ContentNeeds& n) { n.child("screens", 3, "still", "the still one"); }, ""},
        {"an instance with too few frames",
         [](ContentNeeds& n) { n.control("shell", 2, "back", "the way back", 3); },
         "symbols/shell.toml:10:1: `back` on frame 2 of symbol `shell` is an instance of `back_button`, which has "
         "2 frames, fewer than 3 (needed by the way back)\n"},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        testing::writeGoodPack(dir);
        dir.write("symbols/needs.toml", kScreens);
        ContentNeeds needs;
        c.declare(needs);
        const LoadResult result = dir.load(needs);
        EXPECT_EQ(formatErrors(result.errors), c.expected);
        EXPECT_EQ(result.content.has_value(), std::string(c.expected).empty());
    }
}

TEST(Needs, AllUnmetNeedsAreReportedTogether) {
    PackDir dir;
    testing::writeGoodPack(dir);
    ContentNeeds needs;
    needs.symbol("shell", 4, "the shell");
    needs.control("shell", 2, "back", "the shell's screen 2");
    needs.control("shell", 3, "next", "the shell's screen 3");
    needs.child("shell", 4, "title", "the shell's screen 4");
    needs.symbol("quiz", 2, "the quiz");
    EXPECT_EQ(
        dir.errors(needs),
        "symbols: no symbol named `quiz` (needed by the quiz)\n"
        "symbols/shell.toml:1:1: symbol `shell` frame 3 has no control `next` (needed by the shell's screen 3)\n"
        "symbols/shell.toml:1:1: symbol `shell` frame 4 has no child `title` (needed by the shell's screen 4)\n");
}

TEST(Needs, NotJudgedOnSymbolsWrittenWrong) {
    // `panel` is broken (an unknown key), so whether `inner` is in it cannot be known.
    PackDir dir;
    testing::writeGoodPack(dir);
    dir.write("symbols/needs.toml",
              "[[symbol]]\nname = \"panel\"\nspeed = 2\n"
              "[[symbol]]\nname = \"screens\"\n[[symbol.child]]\nsymbol = \"panel\"\n");
    ContentNeeds needs;
    needs.control("screens", 1, "inner", "the inner button");
    needs.symbol("panel", 5, "the panel");
    EXPECT_EQ(
        dir.errors(needs),
        "symbols/needs.toml:3:1: unknown key `speed` in a symbol; expected one of name, frames, stops, "
        "button, hand_cursor, sound or child\n");
}

}  // namespace
}  // namespace sullam::pack
