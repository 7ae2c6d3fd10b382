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

// One need, or a few, to try on a pack that is the same for the whole table, so the outcome of a
// case depends on `declare` alone.
struct NeedCase {
    const char* name;
    std::function<void(ContentNeeds&)> declare;
    const char* expected;  // the whole report; "" when the need is met
};

TEST(Needs, MetAndUnmet) {
    // An unnamed container is looked into as it stands on its first frame. `outer` stands on
    // frames 1 and 2 of `screens` and holds `panel`, whose frame 1 has `inner` but not `later`: so
    // `inner` is found on frame 2 of `screens`, `later` is not found on frame 1, and on frame 3
    // `outer` itself is gone. A named container such as `box` is not looked into. `child` accepts
    // any instance of a symbol, while `control` also wants that symbol to be a button. The last
    // number given to `control` is the least count of frames for the instance's symbol.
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
         "symbols/shell.toml:10:1: `back` on frame 2 of symbol `shell` is an instance of `back_button` "
         "(symbols/buttons.toml:1:1), which has 2 frames, fewer than 3 (needed by the way back)\n"},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        testing::writeGoodPack(dir);
        // Written for every case, the ones about `shell` included, so an unused kScreens must add
        // nothing to a report.
        dir.write("symbols/needs.toml", kScreens);
        ContentNeeds needs;
        c.declare(needs);
        // The needs are handed to the load itself, so an unmet one is an error of the pack like
        // any other.
        const LoadResult result = dir.load(needs);
        EXPECT_EQ(formatErrors(result.errors), c.expected);
        // `expected` is a bare char pointer here, hence the std::string around it. An unmet need
        // withholds the content, just as a broken file does.
        EXPECT_EQ(result.content.has_value(), std::string(c.expected).empty());
    }
}

// Five needs, three lines: `shell` does have 4 frames, and `back` does stand on its frame 2. One
// unmet need does not stop the others from being judged.
TEST(Needs, AllUnmetNeedsAreReportedTogether) {
    PackDir dir;
    testing::writeGoodPack(dir);
    ContentNeeds needs;
    needs.symbol("shell", 4, "the shell");
    needs.control("shell", 2, "back", "the shell's screen 2");
    needs.control("shell", 3, "next", "the shell's screen 3");
    needs.child("shell", 4, "title", "the shell's screen 4");
    // Declared last but reported first: the report goes by place, and `symbols` comes before
    // `symbols/shell.toml`.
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
    // `panel` has neither a child `inner` nor 5 frames, so both needs would add a line if they
    // were judged. `screens` is well written, but it holds `panel` unnamed, so what can be found
    // in it is just as unknown.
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

namespace sullam::pack {
namespace {

using testing::PackDir;

// Each case writes its own symbols/quiz.toml into the good pack, which has the topic
// `spring` (fifteen questions and advice); `autumn` has neither questions nor advice.
struct TopicNeedCase {
    const char* name;
    // The whole text of symbols/quiz.toml, which may define further symbols after `quiz`.
    std::string quiz;
    std::function<void(ContentNeeds&)> declare;
    const char* expected;  // the whole report; "" when the needs are met
};

// A symbol `quiz` of 20 frames; its children follow, the first at line 4.
std::string quiz(const std::string& children) {
    // Anything appended after the children may open a new [[symbol]] table, which is how the cases
    // add `boxed`, `phone` and others to the same file.
    return "[[symbol]]\nname = \"quiz\"\nframes = 20\n" + children;
}

std::string button(const std::string& name, const std::string& frames,
                   const std::string& extra = "") {
    return "[[symbol.child]]\nname = \"" + name + "\"\nframes = " + frames +
           "\nsymbol = \"back_button\"\n" + extra;
}

std::string relativeText(const std::string& field, const std::string& extra = "") {
    return "[[symbol.child]]\ntext = { field = \"" + field +
           "\", font = \"latin\", w = 1, h = 1 }\n" + extra;
}

// `topicFields` asks that a topic has all that the texts within a symbol show, those inside its
// instances included. In the case with `phone`, the repeat runs from 1 to 3 with an offset of 12,
// so its text stands for q13, q14 and q15; `autumn` has no questions, and the line names
// `q13.friend` and 2 more. `phone` is placed twice but gives one line. `title` gives none, because
// `autumn` has a title.
TEST(Needs, PerTopic) {
    // `across(first, last)` asks for one placement over all those frames, not just for the name on
    // each of them. Buttons on 1 to 7 and 8 to 19 leave no gap, yet they fail, because the object
    // changes at frame 8. A placement on 1 to 12 fails at frame 13, the first without it. The span
    // also replaces the frame given to `control`, which is why a need on frame 0 across 4 to 19 is
    // met. A placement may be longer than the span.
    const TopicNeedCase cases[] = {
        {"a control of one topic only, in that topic",
         quiz(button("mcbtn11", "2", "topics = [\"spring\"]\n")),
         [](ContentNeeds& n) { n.control("quiz", 2, "mcbtn11", "the fifth answer").inTopic("spring"); },
         ""},
        {"a control of one topic only, in another",
         quiz(button("mcbtn11", "2", "topics = [\"spring\"]\n")),
         [](ContentNeeds& n) { n.control("quiz", 2, "mcbtn11", "the fifth answer").inTopic("autumn"); },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 2 has no control `mcbtn11` in the quiz of topic "
         "`autumn` (needed by the fifth answer)\n"},
        {"a control of one topic only, outside any quiz",
         quiz(button("mcbtn11", "2", "topics = [\"spring\"]\n")),
         [](ContentNeeds& n) { n.control("quiz", 2, "mcbtn11", "the fifth answer"); },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 2 has no control `mcbtn11` (needed by the fifth answer)\n"},
        {"a container left out of a topic hides what it holds",
         quiz("[[symbol.child]]\nsymbol = \"boxed\"\nexcept_topics = [\"autumn\"]\n") +
             "[[symbol]]\nname = \"boxed\"\n" + button("inner", "1"),
         [](ContentNeeds& n) {
             // The same need for two topics. `boxed` is left out of `autumn`, and `inner` goes
             // with it, so one of the two fails.
             n.control("quiz", 5, "inner", "the boxed answer").inTopic("spring");
             n.control("quiz", 5, "inner", "the boxed answer").inTopic("autumn");
         },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 5 has no control `inner` in the quiz of topic "
         "`autumn` (needed by the boxed answer)\n"},
        {"absent where it must be",
         quiz(button("mcbtn11", "2", "except_topics = [\"spring\"]\n")),
         [](ContentNeeds& n) {
             // The third text is a reason here and not a needer: a failed `absent` prints it after
             // a colon, without "needed by".
             n.absent("quiz", 2, "mcbtn11", "topic autumn's second question has four answers")
                 .inTopic("spring");
         },
         ""},
        {"present where it must not be",
         quiz(button("mcbtn11", "2", "except_topics = [\"spring\"]\n")),
         [](ContentNeeds& n) {
             n.absent("quiz", 2, "mcbtn11", "topic autumn's second question has four answers")
                 .inTopic("autumn");
             // This one is met, as the button stands on frame 2 alone. It names no topic, so it
             // asks about the symbol outside any quiz.
             n.absent("quiz", 3, "mcbtn11", "only question 2 may have a fifth answer");
         },
         "symbols/quiz.toml:4:1: `mcbtn11` on frame 2 of symbol `quiz` must not be there in the quiz "
         "of topic `autumn`: topic autumn's second question has four answers\n"},
        {"one placement across the span",
         quiz(button("help1", "[1, 19]")),
         [](ContentNeeds& n) { n.control("quiz", 1, "help1", "the aid 50:50").across(1, 19); }, ""},
        {"a span checked from its own first frame",
         quiz(button("help1", "[3, 19]")),
         [](ContentNeeds& n) { n.control("quiz", 0, "help1", "the aid 50:50").across(4, 19); }, ""},
        {"a placement that ends early",
         quiz(button("help1", "[1, 12]")),
         [](ContentNeeds& n) { n.control("quiz", 1, "help1", "the aid 50:50").across(1, 19); },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 13 has no control `help1`, which must stand on "
         "frames 1 to 19 as one object (needed by the aid 50:50)\n"},
        {"a placement split in two",
         quiz(button("help1", "[1, 7]") + button("help1", "[8, 19]")),
         [](ContentNeeds& n) { n.control("quiz", 1, "help1", "the aid 50:50").across(1, 19); },
         "symbols/quiz.toml:4:1: `help1` must stand on frames 1 to 19 of symbol `quiz` as one object, "
         "but this placement ends on frame 7 and another (symbols/quiz.toml:8:1) takes over on frame 8 "
         "(needed by the aid 50:50)\n"},
        {"a span that starts where nothing stands",
         quiz(button("help1", "[2, 19]")),
         [](ContentNeeds& n) { n.control("quiz", 1, "help1", "the aid 50:50").across(1, 19); },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 1 has no control `help1` (needed by the aid 50:50)\n"},
        {"a span past the symbol's frames",
         quiz(button("help1", "[1, 20]")),
         [](ContentNeeds& n) { n.control("quiz", 1, "help1", "the aid 50:50").across(1, 21); },
         "symbols/quiz.toml:1:1: symbol `quiz` has no frame 21 (needed by the aid 50:50)\n"},
        {"a span of one topic, split only there",
         quiz(button("panel", "[1, 19]", "except_topics = [\"autumn\"]\n") +
              button("panel", "[1, 9]", "topics = [\"autumn\"]\n") +
              button("panel", "[10, 19]", "topics = [\"autumn\"]\n")),
         [](ContentNeeds& n) {
             n.child("quiz", 1, "panel", "the advice panel").across(1, 19).inTopic("spring");
             n.child("quiz", 1, "panel", "the advice panel").across(1, 19).inTopic("autumn");
         },
         "symbols/quiz.toml:9:1: `panel` must stand on frames 1 to 19 of symbol `quiz` as one object in "
         "the quiz of topic `autumn`, but this placement ends on frame 9 and another "
         "(symbols/quiz.toml:14:1) takes over on frame 10 (needed by the advice panel)\n"},
        {"a need of a topic that has no file",
         quiz(button("help1", "1")),
         [](ContentNeeds& n) {
             // Both needs fail for the same reason and name the same needer, so they come out as
             // one line about the topic.
             n.control("quiz", 1, "help1", "the winter quiz").inTopic("winter");
             n.topicFields("quiz", "winter", "the winter quiz");
         },
         "topics: no topic `winter` (looked for topics/winter.toml) (needed by the winter quiz)\n"},
        {"every field the topic's quiz shows is there",
         quiz(relativeText("q15.friend") + relativeText("advice") + relativeText("title")),
         [](ContentNeeds& n) { n.topicFields("quiz", "spring", "the spring quiz"); }, ""},
        {"fields the topic lacks, through instances and repeats, once each",
         quiz(relativeText("advice") + relativeText("title") +
              "[[symbol.child]]\nsymbol = \"phone\"\n" +
              "[[symbol.child]]\nsymbol = \"phone\"\n") +
             "[[symbol]]\nname = \"phone\"\nframes = 3\n[[symbol.child]]\n"
             "repeat = { first = 1, last = 3, offset = 12 }\n"
             "text = { field = \"q{i}.friend\", font = \"latin\", w = 1, h = 1 }\n",
         [](ContentNeeds& n) { n.topicFields("quiz", "autumn", "the autumn quiz"); },
         "topics/autumn.toml:1:1: topic `autumn` has no `advice`; symbols/quiz.toml:4:1 shows its "
         "`advice` (needed by the autumn quiz)\n"
         "topics/autumn.toml:1:1: topic `autumn` has no questions yet; symbols/quiz.toml:15:1 shows its "
         "`q13.friend` and 2 more of its fields (needed by the autumn quiz)\n"},
        {"fields of texts the topic's filters leave out are not needed",
         quiz(relativeText("advice", "except_topics = [\"autumn\"]\n") +
              "[[symbol.child]]\nsymbol = \"springonly\"\ntopics = [\"spring\"]\n") +
             "[[symbol]]\nname = \"springonly\"\n" + relativeText("q1.question"),
         [](ContentNeeds& n) { n.topicFields("quiz", "autumn", "the autumn quiz"); }, ""},
        {"a loop of instances ends the walk",
         quiz("[[symbol.child]]\nsymbol = \"quiz\"\n" + relativeText("advice")),
         [](ContentNeeds& n) { n.topicFields("quiz", "autumn", "the autumn quiz"); },
         "symbols/quiz.toml:4:1: this child makes symbol `quiz` contain itself: quiz -> quiz\n"
         "topics/autumn.toml:1:1: topic `autumn` has no `advice`; symbols/quiz.toml:6:1 shows its "
         "`advice` (needed by the autumn quiz)\n"},
    };
    for (const TopicNeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        testing::writeGoodPack(dir);
        // A topic with no questions and no advice is valid by itself: several cases load with it.
        // What it lacks becomes an error when a need asks for a field that it does not have.
        dir.write("topics/autumn.toml", "key = \"autumn\"\ntitle = \"الخريف\"\n");
        dir.write("symbols/quiz.toml", c.quiz);
        ContentNeeds needs;
        c.declare(needs);
        const LoadResult result = dir.load(needs);
        EXPECT_EQ(formatErrors(result.errors), c.expected);
        EXPECT_EQ(result.content.has_value(), std::string(c.expected).empty());
    }
}

// Needs that fail alike (the same symbol, instance and kind of lack) give one line that
// names their frames as runs and their needers as a short list or a count; a lack that
// no other shares reads as a single one does.
TEST(Needs, FailuresAlikeAreFoldedIntoOneLine) {
    // Declares one need for each frame, each with its own needer, "the panel's page <frame>", so
    // the reports show how many needs were folded and which of them was declared first.
    const auto pages = [](ContentNeeds& n, const std::vector<int>& frames, const char* instance = "close") {
        for (const int frame : frames) {
            n.control("quiz", frame, instance, "the panel's page " + std::to_string(frame));
        }
    };
    // Both ends are included: span(21, 40) gives 20 frames, all of them past the 20 that `quiz`
    // has.
    const auto span = [](int first, int last) {
        std::vector<int> frames;
        for (int frame = first; frame <= last; ++frame) {
            frames.push_back(frame);
        }
        return frames;
    };
    // Up to two needers are named; beyond that the first is named and the rest are counted. Frames
    // next to each other become a run such as 8-9. With ten runs the line shows the first seven, a
    // mark for the gap and the last, so 15 and 17 go unprinted while all ten needs are still
    // counted.
    const TopicNeedCase cases[] = {
        {"one page of a panel reads as ever",
         quiz(""),
         [&](ContentNeeds& n) { pages(n, {7}); },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 7 has no control `close` (needed by the panel's page 7)\n"},
        {"many pages of a panel, as runs, the needers counted",
         quiz(button("close", "[4, 5]")),
         [&](ContentNeeds& n) {
             // Nine needs, two of them met by the button on frames 4 and 5. The seven that fail
             // make the runs 2-3, 6, 10-12 and 15, and the needers read as page 2 and 6 others.
             pages(n, {2, 3, 4, 5, 6, 10, 11, 12, 15});
         },
         "symbols/quiz.toml:1:1: symbol `quiz` frames 2-3, 6, 10-12, 15 have no control `close` (needed by "
         "the panel's page 2 and 6 other needs)\n"},
        {"past eight runs, the first seven and the last",
         quiz(""),
         [&](ContentNeeds& n) { pages(n, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}); },
         "symbols/quiz.toml:1:1: symbol `quiz` frames 1, 3, 5, 7, 9, 11, 13, …, 19 have no control `close` "
         "(needed by the panel's page 1 and 9 other needs)\n"},
        {"two needers are named",
         quiz(""),
         [&](ContentNeeds& n) { pages(n, {8, 9}); },
         "symbols/quiz.toml:1:1: symbol `quiz` frames 8-9 have no control `close` (needed by the panel's "
         "page 8 and the panel's page 9)\n"},
        {"other instances, other kinds of lack and other places stay apart",
         quiz(button("close", "[4, 5]") + "[[symbol.child]]\nname = \"art\"\nrect = { w = 1, h = 1 }\n"),
         [&](ContentNeeds& n) {
             // Frame 4 is met, so `close` fails on frame 3 alone. `open` on the same frame is
             // another instance and gets its own line.
             pages(n, {3, 4});
             pages(n, {3}, "open");
             n.control("quiz", 1, "art", "the art's page 1");
             n.control("quiz", 2, "art", "the art's page 2");
             n.child("quiz", 1, "close", "the closed panel").across(1, 5);
         },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 3 has no control `close` (needed by the panel's page 3)\n"
         "symbols/quiz.toml:1:1: symbol `quiz` frame 3 has no control `open` (needed by the panel's page 3)\n"
         "symbols/quiz.toml:1:1: symbol `quiz` frame 1 has no child `close` (needed by the closed panel)\n"
         "symbols/quiz.toml:8:1: `art` on frames 1-2 of symbol `quiz` is a rect, not an instance of a symbol "
         "(needed by the art's page 1 and the art's page 2)\n"},
        {"one control in the quizzes of two topics",
         quiz(""),
         [](ContentNeeds& n) {
             // Topics fold as frames do: two are named in full, while the four of the next case
             // become the first name and a count.
             n.control("quiz", 1, "help1", "the spring quiz").inTopic("spring").across(1, 19);
             n.control("quiz", 1, "help1", "the autumn quiz").inTopic("autumn").across(1, 19);
         },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 1 has no control `help1` in the quizzes of topics "
         "`spring` and `autumn` (needed by the spring quiz and the autumn quiz)\n"},
        {"one control in the quizzes of many topics, counted",
         quiz(button("help1", "[1, 12]")),
         [](ContentNeeds& n) {
             // The button ends at frame 12 in every topic, so the four needs fail alike at frame
             // 13 and share one line. `spring` is declared first and is therefore the topic and
             // the needer that are named.
             for (const char* topic : {"spring", "autumn", "winter", "summer"}) {
                 n.control("quiz", 1, "help1", std::string("the ") + topic + " quiz").inTopic(topic).across(1, 19);
             }
         },
         "symbols/quiz.toml:1:1: symbol `quiz` frame 13 has no control `help1` in the quizzes of 4 topics "
         "(`spring` and 3 more), which must stand on frames 1 to 19 as one object (needed by the spring quiz "
         "and 3 other needs)\n"},
        {"frames past the end, as runs",
         quiz(""),
         [&](ContentNeeds& n) { pages(n, span(21, 40)); },
         "symbols/quiz.toml:1:1: symbol `quiz` has no frames 21-40 (needed by the panel's page 21 and 19 other "
         "needs)\n"},
        {"an instance that is no control, once for every page",
         quiz("[[symbol.child]]\nname = \"close\"\nsymbol = \"plain\"\n") +
             "[[symbol]]\nname = \"plain\"\n[[symbol.child]]\nrect = { w = 1, h = 1 }\n",
         [&](ContentNeeds& n) { pages(n, span(2, 20)); },
         "symbols/quiz.toml:4:1: `close` on frames 2-20 of symbol `quiz` is an instance of `plain`, which is "
         "not a control; give `plain` button = true (needed by the panel's page 2 and 18 other needs)\n"},
    };
    for (const TopicNeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        testing::writeGoodPack(dir);
        // With `spring` from the good pack this makes four topics. These three get a full set of
        // questions, and each key matches its file's name, so the needs are all that a report can
        // speak of.
        for (const char* topic : {"autumn", "winter", "summer"}) {
            dir.write(std::string("topics/") + topic + ".toml",
                      std::string("key = \"") + topic + "\"\ntitle = \"t\"\n" + testing::fifteenQuestions());
        }
        dir.write("symbols/quiz.toml", c.quiz);
        ContentNeeds needs;
        c.declare(needs);
        // The report is compared whole, so needs that were left unfolded would show up as extra
        // lines.
        EXPECT_EQ(dir.errors(needs), c.expected);
    }
}

// Sixty-one needs, and at most three lines. What is missing altogether is told once, not again for
// each frame asked of it.
TEST(Needs, AMissingSymbolOrRootIsReportedOnce) {
    PackDir dir;
    testing::writeGoodPack(dir);
    ContentNeeds needs;
    for (int frame = 1; frame <= 30; ++frame) {
        needs.control("quiz", frame, "next", "the quiz's screen " + std::to_string(frame));
        // An empty name means the stage's root, which pack.toml names. In neither load below can
        // it be resolved to a symbol, so these thirty needs must add nothing to either report.
        needs.control("", frame, "back", "the shell's page " + std::to_string(frame));
    }
    needs.symbol("lobby", 2, "the lobby");
    // Without pack.toml the root is unknown: its needs cannot be judged.
    dir.remove("pack.toml");
    // The thirty needs on `quiz` are folded into one line under the first of them, with the other
    // 29 counted. `lobby` comes ahead of it although it was declared last.
    const std::string report = dir.errors(needs);
    EXPECT_EQ(report,
              "pack.toml: cannot read this file\n"
              "symbols: no symbol named `lobby` (needed by the lobby)\n"
              "symbols: no symbol named `quiz` (needed by the quiz's screen 1 and 29 other needs)\n");
    // A root that names no symbol is reported where it is named, once.
    dir.write("pack.toml", testing::goodPackToml() + "\n");
    std::string toml = testing::goodPackToml();
    // The 14 is the length of the replaced text, quotes included. One letter less makes the root
    // name a symbol that does not exist, while pack.toml stays readable.
    toml.replace(toml.find("root = \"shell\""), 14, "root = \"shel\"");
    dir.write("pack.toml", toml);
    EXPECT_EQ(dir.errors(needs),
              "pack.toml:8:8: no symbol named `shel` for the stage's root\n"
              "symbols: no symbol named `lobby` (needed by the lobby)\n"
              "symbols: no symbol named `quiz` (needed by the quiz's screen 1 and 29 other needs)\n");
}

}  // namespace
}  // namespace sullam::pack
