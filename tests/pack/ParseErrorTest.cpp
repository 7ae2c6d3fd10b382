// Mistakes in how a file is written: each one is reported with its place and with
// what was found and what was expected, and the rest of the pack is still read.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

namespace sullam::pack {
namespace {

using testing::PackDir;

// One row of a test table: a single file to put in an otherwise valid pack, and the report it must
// cause. The rows are filled in by position, so a field added or moved here changes the meaning of
// the tables below.
struct BadFile {
    const char* name;
    const char* file;  // written into the good pack
    // Owned, unlike the other fields, because many rows build their text with a helper that
    // returns a temporary string; a pointer into it would dangle once the row was built.
    std::string text;
    // Compared character for character, with a newline after each message. The place is
    // file:line:column, counted from 1. A wrong value is placed at the value, an unknown key at
    // the key, and a missing key at the start of the table that lacks it.
    const char* expected;  // the whole report
};

// A symbol of three frames whose one child (at 4:1) has the given body from line 5.
std::string badChild(const std::string& body) {
    // The fixed head is part of the expected places: one more line here would shift the line
    // numbers in all the reports for children. The name `bad` and the count of 3 frames also
    // appear in the messages about spans.
    return "[[symbol]]\nname = \"bad\"\nframes = 3\n[[symbol.child]]\n" + body;
}

// Gives `head` followed by the first `questions` tables. The first table starts at offset 0 and
// the search begins one past the last match, so the first hit is the start of table 2. Asking for
// 3 therefore stops at the start of table 4 and keeps tables 1 to 3; asking for 0 keeps none.
std::string topicWith(const std::string& head, int questions) {
    std::string text = head;
    const std::string all = testing::fifteenQuestions();
    std::size_t cut = 0;
    // For 15 the last search finds no sixteenth table and gives npos, which makes substr keep the
    // whole text. The npos test matters beyond 15: npos + 1 wraps to 0, so another search would
    // find table 1 again and the result would hold no questions.
    for (int i = 0; i < questions && cut != std::string::npos; ++i) {
        cut = all.find("\n[[question]]", cut + 1);
    }
    return text + all.substr(0, cut);
}

// In the good pack, or in a pack of only pack.toml and an empty `shell` symbol (for
// mistakes in pack.toml, which would otherwise take the fonts the good pack uses).
void expectReports(const BadFile& c, bool inGoodPack = true) {
    // Failures in here carry the same source line whichever row caused them, so the trace adds the
    // row's name to the message.
    SCOPED_TRACE(c.name);
    PackDir dir;
    if (inGoodPack) {
        testing::writeGoodPack(dir);
    } else {
        dir.write("symbols/shell.toml", "[[symbol]]\nname = \"shell\"\n");
    }
    // Comes after the good files because some rows reuse one of their paths: pack.toml is written
    // over the good one or supplied for the bare pack, while a new name such as symbols/bad.toml
    // is added beside the others.
    dir.write(c.file, c.text);
    const LoadResult result = dir.load();
    // One mistake anywhere must withhold the content of the whole pack. Both checks are EXPECT, so
    // the report is still compared, and shown, when this one fails.
    EXPECT_FALSE(result.content.has_value());
    EXPECT_EQ(formatErrors(result.errors), c.expected);
}

// Most rows put the mistake inside an inline table, so the column matters: in `rect = { w = 1 }`
// the brace is at column 8, where the missing `h` is reported. Mistakes about the child as a
// whole, such as no art, two arts or `scale` beside `scale_y`, are placed at its header, 4:1. Two
// rows hold several mistakes in one table and expect them all, in the order they stand in the
// file. Fonts and topics named here exist in the good pack, so no second message joins the
// expected one.
TEST(ParseErrors, ChildrenAndTheirArt) {
    const BadFile cases[] = {
        {"unknown key", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\ncolour = \"#ffffff\"\n"),
         "symbols/bad.toml:6:1: unknown key `colour` in a child; expected one of name, frames, repeat, "
         "symbol, rect, ellipse, svg, text, x, y, scale, scale_x, scale_y, rotation, alpha, keys, topics or "
         "except_topics\n"},
        {"no art", "symbols/bad.toml", badChild("x = 1\n"),
         "symbols/bad.toml:4:1: a child takes exactly one of symbol, rect, ellipse, svg or text; found none\n"},
        {"two arts", "symbols/bad.toml", badChild("rect = { w = 1, h = 1 }\nsymbol = \"shell\"\n"),
         "symbols/bad.toml:4:1: a child takes exactly one of symbol, rect, ellipse, svg or text; "
         "found symbol and rect\n"},
        {"empty name", "symbols/bad.toml", badChild("name = \"\"\nsymbol = \"shell\"\n"),
         "symbols/bad.toml:5:8: `name` must be a non-empty string, found \"\"\n"},
        {"art not a table", "symbols/bad.toml", badChild("rect = 5\n"),
         "symbols/bad.toml:5:8: `rect` must be an inline table such as { w = 100, h = 50, ... }, found a whole number\n"},
        {"missing size", "symbols/bad.toml", badChild("rect = { w = 1 }\n"),
         "symbols/bad.toml:5:8: missing key `h` in a rect\n"},
        {"size of the wrong type", "symbols/bad.toml",
         badChild("rect = { w = \"wide\", h = -1 }\n"),
         "symbols/bad.toml:5:14: `w` must be a number from 0 to 16384, found a string\n"
         "symbols/bad.toml:5:26: `h` must be a number from 0 to 16384, found -1\n"},
        {"radius on an ellipse", "symbols/bad.toml",
         badChild("ellipse = { w = 1, h = 1, radius = 2 }\n"),
         "symbols/bad.toml:5:27: unknown key `radius` in an ellipse; expected one of w, h, fill, gradient, "
         "stroke or stroke_width\n"},
        {"short colour", "symbols/bad.toml", badChild("rect = { w = 1, h = 1, fill = \"#fff\" }\n"),
         "symbols/bad.toml:5:31: `fill` must be a colour \"#rrggbb\" or \"#rrggbbaa\", found \"#fff\"\n"},
        {"colour of the wrong type", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1, stroke = 0xffffff }\n"),
         "symbols/bad.toml:5:33: `stroke` must be a colour \"#rrggbb\" or \"#rrggbbaa\", found a whole number\n"},
        {"gradient of one colour", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1, gradient = [\"#000000\"] }\n"),
         "symbols/bad.toml:5:35: `gradient` must be two colours [\"#rrggbb\", \"#rrggbb\"], top then bottom, "
         "found a list of 1\n"},
        {"gradient with a bad end", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1, gradient = [\"#000000\", \"blue\"] }\n"),
         "symbols/bad.toml:5:47: `gradient` must be two colours [\"#rrggbb\", \"#rrggbb\"], top then bottom, "
         "found \"blue\"\n"},
        {"alpha out of range", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nalpha = 1.5\n"),
         "symbols/bad.toml:6:9: `alpha` must be a number from 0 to 1, found 1.5\n"},
        {"scale twice", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nscale = 2\nscale_y = 3\n"),
         "symbols/bad.toml:4:1: `scale` sets both directions; it cannot be given together with `scale_x` "
         "or `scale_y`\n"},
        {"svg without a file", "symbols/bad.toml", badChild("svg = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:7: missing key `file` in an svg\n"},
        {"text and topic", "symbols/bad.toml",
         badChild(
             "text = { text = \"a\", topic = \"spring\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:8: a text takes either `text` or a topic's `field`, not both\n"},
        {"text without words", "symbols/bad.toml",
         badChild("text = { font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:8: a text needs `text` or a topic's `field`\n"},
        {"topic without field", "symbols/bad.toml",
         badChild("text = { topic = \"spring\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:8: missing key `field` in a text\n"},
        {"unknown topic field", "symbols/bad.toml",
         badChild(
             "text = { topic = \"spring\", field = \"q16.question\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:36: `field` must be title, advice, qN.question, qN.answer1 to qN.answer4 or "
         "qN.friend with N from 1 to 15, found \"q16.question\"\n"},
        {"text style words", "symbols/bad.toml",
         badChild(
             "text = { text = \"a\", font = \"latin\", w = 1, h = 1, align = \"middle\", direction = 1, size = 0 }\n"),
         "symbols/bad.toml:5:60: `align` must be \"start\", \"center\" or \"end\", found \"middle\"\n"
         "symbols/bad.toml:5:82: `direction` must be \"rtl\" or \"ltr\", found a whole number\n"
         "symbols/bad.toml:5:92: `size` must be a number above 0 and at most 1000, found 0\n"},
        {"text without font", "symbols/bad.toml",
         badChild("text = { text = \"a\", w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:8: missing key `font` in a text\n"},
    };
    for (const BadFile& c : cases) {
        expectReports(c);
    }
}

// The symbol has frames 1 to 3, and a child without `frames` covers them all. Spans are checked
// for shape, order and range: [1.0, 2] fails on type although 1.0 is a whole value, and [3, 2]
// fails on order although both ends are in range. Keys are held to the child's own span, so frame
// 3 is refused in [1, 2] though the symbol has it. The start of the span counts as the key before
// the first listed one, which is why a key at frame 1 is refused.
TEST(ParseErrors, SpansAndKeyframes) {
    const BadFile cases[] = {
        {"span past the last frame", "symbols/bad.toml",
         badChild("frames = [2, 5]\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a span within frames 1 to 3 of symbol `bad`, found [2, 5]\n"},
        {"span from frame 0", "symbols/bad.toml",
         badChild("frames = [0, 1]\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a span within frames 1 to 3 of symbol `bad`, found [0, 1]\n"},
        {"span backwards", "symbols/bad.toml",
         badChild("frames = [3, 2]\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a span [first, last] with first <= last, found [3, 2]\n"},
        {"single frame outside", "symbols/bad.toml",
         badChild("frames = 4\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a frame of symbol `bad`, from 1 to 3, found 4\n"},
        {"negative frame", "symbols/bad.toml", badChild("frames = -1\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a frame of symbol `bad`, from 1 to 3, found -1\n"},
        {"span of three", "symbols/bad.toml",
         badChild("frames = [1, 2, 3]\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a frame or a span [first, last] of the frames of symbol `bad`, "
         "found a list of 3\n"},
        {"span of decimals", "symbols/bad.toml",
         badChild("frames = [1.0, 2]\nrect = { w = 1, h = 1 }\n"),
         "symbols/bad.toml:5:10: `frames` must be a frame or a span [first, last] of the frames of symbol `bad`, "
         "found a list of 2 that are not both whole numbers\n"},
        {"key outside the span", "symbols/bad.toml",
         badChild("frames = [1, 2]\nrect = { w = 1, h = 1 }\nkeys = [{ frame = 3, x = 1 }]\n"),
         "symbols/bad.toml:7:19: `frame` must be a frame of the child's span [1, 2], found 3\n"},
        {"keys out of order", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nkeys = [{ frame = 3 }, { frame = 2 }]\n"),
         "symbols/bad.toml:6:34: `frame` must be after frame 3 of the key before it, found 2\n"},
        {"key on the first frame", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nkeys = [{ frame = 1 }]\n"),
         "symbols/bad.toml:6:19: `frame` must be after frame 1 of the key before it, found 1\n"},
        {"key without a frame", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nkeys = [{ x = 1 }]\n"),
         "symbols/bad.toml:6:9: missing key `frame` in a keyframe\n"},
        {"key with an unknown field", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nkeys = [{ frame = 2, opacity = 1 }]\n"),
         "symbols/bad.toml:6:22: unknown key `opacity` in a keyframe; expected one of frame, x, y, scale, "
         "scale_x, scale_y, rotation or alpha\n"},
        {"keys not a list", "symbols/bad.toml",
         badChild("rect = { w = 1, h = 1 }\nkeys = { frame = 2 }\n"),
         "symbols/bad.toml:6:8: `keys` must be a list of keyframes such as [{ frame = 12, y = 460 }], found a table\n"},
    };
    for (const BadFile& c : cases) {
        expectReports(c);
    }
}

// A symbol without `frames` has one frame, which gives the stop message its separate wording. The
// huge frame count is the largest signed 64-bit integer: it still parses as TOML, so the limit of
// 10000 is what refuses it. The two duplicate rows pin down the reading order, by file name:
// z.toml comes after shell.toml and is blamed itself, while a.toml comes first, so the good
// shell.toml is reported as the second definition. The unclosed string is placed at the line's
// end, column 12, where the newline breaks it.
TEST(ParseErrors, SymbolsAndTheirFiles) {
    const BadFile cases[] = {
        {"frames of the wrong type", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nframes = \"two\"\n",
         "symbols/bad.toml:3:10: `frames` must be a whole number from 1, found a string\n"},
        {"no frames", "symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nframes = 0\n",
         "symbols/bad.toml:3:10: `frames` must be a whole number from 1, found 0\n"},
        {"absurdly many frames", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nframes = 9223372036854775807\n",
         "symbols/bad.toml:3:10: `frames` must be at most 10000, found 9223372036854775807\n"},
        {"missing name", "symbols/bad.toml", "[[symbol]]\nframes = 2\n",
         "symbols/bad.toml:1:1: missing key `name` in a symbol\n"},
        {"unknown symbol key", "symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nloop = true\n",
         "symbols/bad.toml:3:1: unknown key `loop` in a symbol; expected one of name, frames, stops, button, hand_cursor, "
         "sound or child\n"},
        {"button of the wrong type", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nbutton = \"yes\"\n",
         "symbols/bad.toml:3:10: `button` must be true or false, found a string\n"},
        {"stops as a word", "symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nstops = \"some\"\n",
         "symbols/bad.toml:3:9: `stops` must be \"all\" or a list of frame numbers, found \"some\"\n"},
        {"stops outside", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nframes = 3\nstops = [0, 4]\n",
         "symbols/bad.toml:4:10: each stop must be a frame of symbol `bad`, from 1 to 3, found 0\n"
         "symbols/bad.toml:4:13: each stop must be a frame of symbol `bad`, from 1 to 3, found 4\n"},
        {"stop on a one-frame symbol", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nstops = [2]\n",
         "symbols/bad.toml:3:10: each stop must be frame 1, the only frame of symbol `bad`, found 2\n"},
        {"sound frame outside", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\nframes = 2\n[[symbol.sound]]\nframe = 9\nsound = \"click\"\n",
         "symbols/bad.toml:5:9: `frame` must be a frame of symbol `bad`, from 1 to 2, found 9\n"},
        {"sound without a name", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\n[[symbol.sound]]\nframe = 1\n",
         "symbols/bad.toml:3:1: missing key `sound` in a frame sound\n"},
        {"symbol as one table", "symbols/bad.toml", "[symbol]\nname = \"bad\"\n",
         "symbols/bad.toml:1:1: `symbol` must be a list of tables [[symbol]], found a table\n"},
        {"child as one table", "symbols/bad.toml",
         "[[symbol]]\nname = \"bad\"\n[symbol.child]\nrect = { w = 1, h = 1 }\n",
         "symbols/bad.toml:3:1: `child` must be a list of tables [[symbol.child]], found a table\n"},
        {"unknown key at the top", "symbols/bad.toml", "symbols = 1\n",
         "symbols/bad.toml:1:1: unknown key `symbols` in a symbols file; expected one of symbol\n"},
        {"defined again later", "symbols/z.toml", "[[symbol]]\nname = \"shell\"\n",
         "symbols/z.toml:1:1: symbol `shell` is defined twice; it is first defined at symbols/shell.toml:1:1\n"},
        {"defined in an earlier file", "symbols/a.toml",
         "\n[[symbol]]\nname = \"shell\"\nframes = 4\n",
         "symbols/shell.toml:1:1: symbol `shell` is defined twice; it is first defined at symbols/a.toml:2:1\n"},
        {"not TOML", "symbols/bad.toml", "[[symbol]]\nname = \"bad\nframes = 2\n",
         "symbols/bad.toml:2:12: not valid TOML: Error while parsing string: unescaped control characters other than "
         "TAB (U+0009) are explicitly prohibited\n"},
        {"not UTF-8", "symbols/bad.toml", "[[symbol]]\nname = \"b\xff\"\n",
         "symbols/bad.toml:2:9: not valid TOML: Encountered invalid utf-8 sequence\n"},
    };
    for (const BadFile& c : cases) {
        expectReports(c);
    }
}

TEST(ParseErrors, PackFile) {
    const BadFile cases[] = {
        {"no stage", "pack.toml", "[sounds]\n",
         "pack.toml:1:1: missing key `stage` in pack.toml\n"},
        {"no root", "pack.toml", "[stage]\nfps = 0\n",
         "pack.toml:1:1: missing key `root` in the stage\n"
         "pack.toml:2:7: `fps` must be a whole number from 1 to 1000, found 0\n"},
        {"unknown stage key", "pack.toml",
         "[stage]\nroot = \"shell\"\nheight = 0\nfullscreen = true\n",
         "pack.toml:3:10: `height` must be a number above 0, found 0\n"
         "pack.toml:4:1: unknown key `fullscreen` in the stage; expected one of title, width, height, fps, "
         "background or root\n"},
        {"font without family", "pack.toml",
         "[stage]\nroot = \"shell\"\n[fonts.arabic]\nfallbacks = \"Amiri\"\n",
         "pack.toml:3:1: missing key `family` in font `arabic`\n"
         "pack.toml:4:13: `fallbacks` must be a list of strings, found a string\n"},
        {"sound not a file name", "pack.toml",
         "[stage]\nroot = \"shell\"\n[fonts.latin]\nfamily = \"DejaVu Sans\"\n[sounds]\nclick = 1\n",
         "pack.toml:6:9: sound `click` must be a file name such as \"sounds/click.wav\", found a whole number\n"},
    };
    for (const BadFile& c : cases) {
        // The root of these packs is the bare `shell`, which uses no font, sound or topic, so
        // tables left out of a row's pack.toml add no messages.
        expectReports(c, false);
    }
}

TEST(ParseErrors, Topics) {
    const std::string topicHead = "key = \"autumn\"\ntitle = \"الخريف\"\n";
    // The edited rows build the text twice, once to change and once to search; both are equal, so
    // the offset fits. The lengths 10, 12 and 19 are those of the searched words and must change
    // with them. If fifteenQuestions is reworded and a search fails, replace throws
    // std::out_of_range.
    const BadFile cases[] = {
        {"topic key not its file's name", "topics/autumn.toml",
         "key = \"fall\"\ntitle = \"الخريف\"\n",
         "topics/autumn.toml:1:7: `key` must be the file's name without .toml, \"autumn\", found \"fall\"\n"},
        {"topic without title", "topics/autumn.toml", "key = \"autumn\"\nadvice = 3\n",
         "topics/autumn.toml:1:1: missing key `title` in a topic file\n"
         "topics/autumn.toml:2:10: `advice` must be a string, found a whole number\n"},
        {"three questions", "topics/autumn.toml", topicWith(topicHead, 3),
         "topics/autumn.toml:4:1: a topic has no questions yet or exactly fifteen; found 3\n"},
        {"questions out of order", "topics/autumn.toml",
         topicWith(topicHead, 15)
             .replace(topicWith(topicHead, 15).find("number = 2"), 10, "number = 3"),
         "topics/autumn.toml:11:10: `number` must be 2: questions are numbered 1 to 15 in order, found 3\n"},
        {"three answers", "topics/autumn.toml",
         topicWith(topicHead, 15).replace(topicWith(topicHead, 15).find(", \"wrong 1c\""), 12, ""),
         "topics/autumn.toml:7:11: `answers` must be four answers, the right one first, found a list of 3\n"},
        {"question without friend", "topics/autumn.toml",
         topicWith(topicHead, 15)
             .replace(topicWith(topicHead, 15).find("friend = \"friend 1\""), 19, "frend = 1"),
         "topics/autumn.toml:4:1: missing key `friend` in a question\n"
         "topics/autumn.toml:8:1: unknown key `frend` in a question; expected one of number, text, answers or friend\n"},
    };
    for (const BadFile& c : cases) {
        expectReports(c);
    }
}

}  // namespace
}  // namespace sullam::pack
