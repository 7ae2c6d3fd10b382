// Packs made to hurt: content past the sizes the game can build, draw or lay out,
// files that are not what they claim, links that lead astray, and one broken file
// whose consequences would bury its cause. Each is refused at load with its one
// right report line, before the display ever sees it.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace sullam::pack {
namespace {

using testing::PackDir;
namespace fs = std::filesystem;

std::string chainOf(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += "[[symbol]]\nname = \"c" + std::to_string(i) + "\"\n";
        // The last symbol stays empty, since a child there would name a symbol that the file does
        // not define.
        if (i + 1 < length) {
            text += "[[symbol.child]]\nsymbol = \"c" + std::to_string(i + 1) + "\"\n";
        }
    }
    return text;
}

// `levels` symbols, each holding `width` instances of the next.
std::string fanOf(int levels, int width) {
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += "[[symbol]]\nname = \"f" + std::to_string(level) + "\"\n";
        for (int i = 0; i < width; ++i) {
            // The last level has no next symbol to place, so it holds rects, which end the nesting
            // and count as clips themselves.
            text += "[[symbol.child]]\n" +
                    (level + 1 < levels ? "symbol = \"f" + std::to_string(level + 1) + "\"\n"
                                        : std::string("rect = { w = 1, h = 1 }\n"));
        }
    }
    return text;
}

std::string oneChild(const std::string& body) {
    return "[[symbol]]\nname = \"bad\"\n[[symbol.child]]\n" + body;
}

// The words go into a TOML string unescaped, so they must hold no quote or backslash. The string
// opens at column 17, which is where the reports on its length point.
std::string text(const std::string& words) {
    return oneChild("text = { text = \"" + words + "\", font = \"latin\", w = 1, h = 1 }\n");
}

// Changes the first place where `from` stands in the good pack.toml. It must stand there:
// otherwise find gives npos and replace throws std::out_of_range. The line numbers below it hold
// as long as `to` has as many line breaks as `from`.
std::string packTomlWith(const std::string& from, const std::string& to) {
    std::string toml = testing::goodPackToml();
    toml.replace(toml.find(from), from.size(), to);
    return toml;
}

// Joins the words with single spaces and leaves none at either end, so the result is count *
// letters + count - 1 long: words(300, 9) has 2700 + 299 = 2999 letters.
std::string words(int count, int letters) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += (i > 0 ? " " : "") + std::string(static_cast<std::size_t>(letters), 'a');
    }
    return out;
}

// One row of the table. `make` runs after the good pack is written, so what it changes is the one
// ground for a refusal. An empty `expected` means that the pack must load.
struct Hostile {
    const char* name;
    std::function<void(PackDir&)> make;  // changes the good pack
    std::string expected;                // the whole report
};

// Makes `name`, a path in the pack, a symbolic link. A relative target is resolved from the folder
// that holds the link, not from the pack's root, so from symbols/ it takes ../.. to get out of the
// pack. create_symlink throws if `name` exists, so a case that replaces a file of the good pack
// removes it first.
void link(PackDir& dir, const std::string& target, const std::string& name) {
    fs::create_directories((dir.path() / name).parent_path());
    fs::create_symlink(target, dir.path() / name);
}

TEST(HostileContent, IsRefusedWithItsCause) {
    const Hostile cases[] = {
        {"a chain of 30,000 nested symbols",
         [](PackDir& d) { d.write("symbols/chain.toml", chainOf(30000)); },
         "symbols/chain.toml:119903:1: this child nests symbols 25 levels deep, from `c29975` down "
         "to `c29999`; expected at most 24\n"},
        {"six levels of ten children",
         [](PackDir& d) { d.write("symbols/fan.toml", fanOf(6, 10)); },
         "symbols/fan.toml:23:1: symbol `f1` creates up to 111110 clips on one frame, counting those "
         "inside its instances; expected at most 20000\n"},
        {"clips of many children side by side",
         [](PackDir& d) {
             // Two levels and 150 children a symbol are within the other limits, so the clip count
             // has to catch this one: 150 + 150 * 150 = 22650.
             std::string fan = fanOf(2, 150);  // f0: 150 of f1, which has 150 rects
             d.write("symbols/fan.toml", fan);
         },
         "symbols/fan.toml:1:1: symbol `f0` creates up to 22650 clips on one frame, counting those "
         "inside its instances; expected at most 20000\n"},
        {"a stroke 2.1e9 wide",
         [](PackDir& d) { d.write("symbols/bad.toml", oneChild("rect = { w = 1, h = 1, stroke = \"#ffffff\", stroke_width = 2.1e9 }\n")); },
         "symbols/bad.toml:4:59: `stroke_width` must be a number from 0 to 1000, found 2.1e+09\n"},
        {"a stage 2^31 wide",
         [](PackDir& d) { d.write("pack.toml", packTomlWith("width = 800", "width = 2147483648")); },
         "pack.toml:4:9: `width` must be a number above 0 and at most 8192, found 2.14748e+09\n"},
        {"a text size of 1e9",
         [](PackDir& d) {
             d.write("symbols/bad.toml", oneChild("text = { text = \"a\", font = \"latin\", size = 1e9, w = 1, h = 1 }\n"));
         },
         "symbols/bad.toml:4:45: `size` must be a number above 0 and at most 1000, found 1e+09\n"},
        {"a scale of 1e9",
         [](PackDir& d) { d.write("symbols/bad.toml", oneChild("rect = { w = 1, h = 1 }\nscale = 1e9\n")); },
         "symbols/bad.toml:5:9: `scale` must be a number from -100 to 100, found 1e+09\n"},
        {"a scale of 1e9 at a keyframe",
         [](PackDir& d) {
             // `frames = 2` gives the symbol the frame that the key names, which leaves the scale
             // as the one thing wrong. A keyframe's scale has the same range as the child's own.
             d.write("symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nframes = 2\n[[symbol.child]]\n"
                                         "rect = { w = 1, h = 1 }\nkeys = [{ frame = 2, scale_y = -1e9 }]\n");
         },
         "symbols/bad.toml:6:32: `scale_y` must be a number from -100 to 100, found -1e+09\n"},
        {"art of a billion pixels",
         [](PackDir& d) { d.write("symbols/bad.toml", oneChild("ellipse = { w = 1e9, h = 1 }\n")); },
         "symbols/bad.toml:4:17: `w` must be a number from 0 to 16384, found 1e+09\n"},
        {"a word of 20,000 letters",
         [](PackDir& d) { d.write("symbols/bad.toml", text(words(1, 20000))); },
         "symbols/bad.toml:4:17: `text` must have at most 2000 letters, found 20000\n"},
        {"a word of 401 letters",
         [](PackDir& d) { d.write("symbols/bad.toml", text(words(3, 401))); },
         "symbols/bad.toml:4:17: `text` must have words of at most 400 letters without a space, found "
         "one of 401\n"},
        {"words of 400 letters, and Arabic letters counted as letters",
         [](PackDir& d) {
             // This letter takes two bytes in UTF-8. Counted in bytes, the word would be 800 long
             // and the whole text 1202 + 1 + 800 = 2003, past both limits. Counted in letters they
             // are 400 and 1603, so the pack must load.
             std::string arabic;
             for (int i = 0; i < 400; ++i) {
                 arabic += "ب";
             }
             d.write("symbols/bad.toml", text(words(3, 400) + " " + arabic));
         },
         ""},
        {"a friend's reply too long",
         [](PackDir& d) {
             // Words of nine letters keep clear of the limit on a single word, so the total of
             // 2999 is what breaks a rule. The 19 below is the length of the text being replaced.
             std::string topic = "key = \"spring\"\ntitle = \"t\"\n" + testing::fifteenQuestions();
             topic.replace(topic.find("friend = \"friend 3\""), 19, "friend = \"" + words(300, 9) + "\"");
             d.write("topics/spring.toml", topic);
         },
         "topics/spring.toml:20:10: `friend` must have at most 2000 letters, found 2999\n"},
        {"an answer without a space",
         [](PackDir& d) {
             // The reverse of the case above: 500 letters are within the total of 2000, but they
             // form one word of more than 400. The 10 below counts the quotes of the replaced
             // answer.
             std::string topic = "key = \"spring\"\ntitle = \"t\"\n" + testing::fifteenQuestions();
             topic.replace(topic.find("\"wrong 2a\""), 10, "\"" + words(1, 500) + "\"");
             d.write("topics/spring.toml", topic);
         },
         "topics/spring.toml:13:23: each of `answers` must have words of at most 400 letters without a "
         "space, found one of 500\n"},
        {"a symbol of a million frames",
         [](PackDir& d) { d.write("symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nframes = 1000000\n"); },
         "symbols/bad.toml:3:10: `frames` must be at most 10000, found 1000000\n"},
        {"a symbol of 5001 children",
         [](PackDir& d) {
             std::string many = "[[symbol]]\nname = \"bad\"\n";
             for (int i = 0; i < 5001; ++i) {
                 many += "[[symbol.child]]\nrect = { w = 1, h = 1 }\n";
             }
             d.write("symbols/bad.toml", many);
         },
         "symbols/bad.toml:10003:1: symbol `bad` has more than 5000 children from here on, counting each "
         "copy of a repeat; expected at most 5000\n"},
        {"children made by repeats count",
         [](PackDir& d) {
             std::string many = "[[symbol]]\nname = \"bad\"\nframes = 3000\n";
             for (int i = 0; i < 2; ++i) {
                 many += "[[symbol.child]]\nrepeat = { first = 1, last = 3000 }\nrect = { w = 1, h = 1 }\n";
             }
             d.write("symbols/bad.toml", many);
         },
         "symbols/bad.toml:7:1: symbol `bad` has more than 5000 children from here on, counting each "
         "copy of a repeat; expected at most 5000\n"},
        {"a symbols file of 5 MB",
         [](PackDir& d) {
             // The bulk is a TOML comment, so the content would be valid and the size is the one
             // thing to refuse.
             d.write("symbols/big.toml", "# " + std::string(std::size_t{5} << 20U, 'x') + "\n");
         },
         "symbols/big.toml: this is 5 MB; expected at most 4 MB\n"},
        {"an svg that does not parse",
         [](PackDir& d) { d.write("art/star.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>"); },
         "symbols/shell.toml:18:1: file `art/star.svg` is not a picture the game can draw: XML parse "
         "error: Error domain 1 code 77 on line 1 column 44 of data: Premature end of data in tag g line 1\n"},
        {"an svg whose entities expand in a loop",
         [](PackDir& d) {
             // `a` expands to two of `b` and each `b` to two of `a`, without end. The report names
             // the declarations and not the loop: declaring an entity is ground enough.
             d.write("art/star.svg",
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"&b;&b;\">\n<!ENTITY b \"&a;&a;\">\n]>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\">&a;</svg>\n");
         },
         "symbols/shell.toml:18:1: file `art/star.svg` is not a picture the game can draw: it declares "
         "entities (<!ENTITY), which the game does not read\n"},
        {"an svg with an internal subset",
         [](PackDir& d) {
             // The brackets are empty, so no entity is declared, and the file is refused for
             // having them at all. When there are entities too, as in the case above, the report
             // speaks of the entities.
             d.write("art/star.svg", "<!DOCTYPE svg [ ]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
         },
         "symbols/shell.toml:18:1: file `art/star.svg` is not a picture the game can draw: its DOCTYPE has "
         "an internal subset [ … ], which the game does not read\n"},
        {"a sound that is not a WAV file",
         [](PackDir& d) { d.write("sounds/click.wav", "RIFF"); },
         "pack.toml:18:9: sound `click`: file `sounds/click.wav` is not a sound the game can play: it does "
         "not begin as a WAV file (RIFF … WAVE); expected a WAV file of 16-bit PCM\n"},
        {"a sound whose data runs past its end",
         [](PackDir& d) {
             // Without the last two bytes, one 16-bit sample, the length given in the `data`
             // chunk's header is more than what is left of the file.
             std::string wav = testing::wavBytes(8);
             d.write("sounds/click.wav", wav.substr(0, wav.size() - 2));
         },
         "pack.toml:18:9: sound `click`: file `sounds/click.wav` is not a sound the game can play: its "
         "`data` chunk runs past the end of the file; expected a WAV file of 16-bit PCM\n"},
        {"a sound of 8-bit samples",
         [](PackDir& d) {
             std::string wav = testing::wavBytes(8);
             // Byte 34 of a plain WAV header is the low byte of the bits per sample. The high byte
             // is zero for 16, so this one write turns 16 into 8.
             wav[34] = 8;
             d.write("sounds/click.wav", wav);
         },
         "pack.toml:18:9: sound `click`: file `sounds/click.wav` is not a sound the game can play: its "
         "samples are 8-bit; expected a WAV file of 16-bit PCM\n"},
        {"a symbols file that is a dangling link",
         [](PackDir& d) { link(d, "gone.toml", "symbols/lost.toml"); },
         "symbols/lost.toml: this is a link that leads nowhere\n"},
        {"a symbols file in a loop of links",
         [](PackDir& d) {
             // A link can be made before its target exists, which is what lets the two name each
             // other. Each is a symbols file in its own right, so each gets its line.
             link(d, "b.toml", "symbols/a.toml");
             link(d, "a.toml", "symbols/b.toml");
         },
         "symbols/a.toml: this is a link in a loop of links\n"
         "symbols/b.toml: this is a link in a loop of links\n"},
        {"a symbols file that is a folder",
         [](PackDir& d) { fs::create_directories(d.path() / "symbols/more.toml"); },
         "symbols/more.toml: this is a folder, not a file\n"},
        {"a symbols file that leads out of the pack",
         [](PackDir& d) {
             // The file outside exists and holds a well-formed symbol, so its place is the one
             // thing wrong with it.
             d.write("../elsewhere.toml", "[[symbol]]\nname = \"elsewhere\"\n");
             link(d, "../../elsewhere.toml", "symbols/elsewhere.toml");
         },
         "symbols/elsewhere.toml: this is a link that leads out of the pack folder\n"},
        {"a dangling topic file is blamed on itself, not on the texts that show it",
         [](PackDir& d) {
             d.remove("topics/spring.toml");
             link(d, "../nowhere/spring.toml", "topics/spring.toml");
         },
         "topics/spring.toml: this is a link that leads nowhere\n"},
        {"a picture that leads out of the pack through a link",
         [](PackDir& d) {
             d.write("../outside.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
             d.remove("art/star.svg");
             link(d, "../../outside.svg", "art/star.svg");
         },
         "symbols/shell.toml:18:1: file `art/star.svg` is a link that leads out of the pack folder\n"},
        {"a folder of art that leads out of the pack",
         [](PackDir& d) {
             d.write("../elsewhere/star.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
             fs::remove_all(d.path() / "art");
             // This link stands in the pack's root, so a single `..` leaves the pack. star.svg is
             // an ordinary file here; the folder on the way to it is the link, and the report
             // still names the picture.
             link(d, "../elsewhere", "art");
         },
         "symbols/shell.toml:18:1: file `art/star.svg` is a link that leads out of the pack folder\n"},
        {"a sound that is a link inside the pack is followed",
         [](PackDir& d) {
             // The target is in the same folder, so the link stays in the pack and the sound must
             // load.
             d.write("sounds/real.wav", testing::wavBytes());
             d.remove("sounds/click.wav");
             link(d, "real.wav", "sounds/click.wav");
         },
         ""},
        {"a sound that is a folder",
         [](PackDir& d) {
             d.remove("sounds/click.wav");
             fs::create_directories(d.path() / "sounds/click.wav");
         },
         "pack.toml:18:9: sound `click`: file `sounds/click.wav` is a folder, not a file\n"},
        {"a nameless symbol: what names it is not called missing",
         [](PackDir& d) {
             // No symbol is called `meant`, but the nameless one might have been it, so the child
             // that asks for it adds no second line.
             d.write("symbols/bad.toml", "[[symbol]]\nframes = 2\n");
             d.write("symbols/user.toml", "[[symbol]]\nname = \"user\"\n[[symbol.child]]\nsymbol = \"meant\"\n");
         },
         "symbols/bad.toml:1:1: missing key `name` in a symbol\n"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        testing::writeGoodPack(dir);
        c.make(dir);
        // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its
        // own. If load throws, the whole test ends there and the later cases do not run.
        LoadResult result;
        ASSERT_NO_THROW(result = dir.load());
        // The whole report is compared, so a line too many fails the case as surely as a wrong
        // one.
        EXPECT_EQ(formatErrors(result.errors), c.expected);
        // Content and errors exclude each other: a refused pack gives no content at all, not a
        // partial one.
        EXPECT_EQ(result.content.has_value(), c.expected.empty());
    }
}

// Calls loadPack itself instead of going through dir.load(), and expects the same words about
// entities as in the table above.
TEST(HostileContent, WithoutTheSvgCheckEntitiesAreStillRefused) {
    PackDir dir;
    testing::writeGoodPack(dir);
    dir.write("art/star.svg", "<!DOCTYPE svg [<!ENTITY a \"x\">]><svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    const LoadResult result = loadPack(dir.path(), {}, testing::testFonts());
    EXPECT_EQ(formatErrors(result.errors),
              "symbols/shell.toml:18:1: file `art/star.svg` is not a picture the game can draw: it declares "
              "entities (<!ENTITY), which the game does not read\n");
    // Nor does the core parse what it cannot see: a broken picture passes without it.
    dir.write("art/star.svg", "<svg");
    EXPECT_EQ(formatErrors(loadPack(dir.path(), {}, testing::testFonts()).errors), "");
}

TEST(HostileContent, ABrokenPackFileGivesItsCauseAlone) {
    // The root's needs, as the shell declares them for its 22 screens, cannot be judged
    // when pack.toml cannot say which symbol is the root.
    ContentNeeds needs;
    // The empty name stands for the stage's root. This need and the 44 below would all fail on the
    // bare `shell` written further down, so any that was judged would show in the report.
    needs.symbol("", 22, "the shell's 22 screens");
    for (int screen = 1; screen <= 22; ++screen) {
        needs.control("", screen, "back", "the shell's page " + std::to_string(screen));
        needs.control("", screen, "next", "the shell's page " + std::to_string(screen));
    }
    const std::pair<const char*, const char*> cases[] = {
        {"[stage\n", "pack.toml:1:7: not valid TOML: Error while parsing table header: expected ']', saw '\\n'\n"},
        {"[stage]\nroot = 5\n", "pack.toml:2:8: `root` must be a non-empty string, found a whole number\n"},
        {"[stage]\n", "pack.toml:1:1: missing key `root` in the stage\n"},
    };
    for (const auto& [toml, expected] : cases) {
        SCOPED_TRACE(toml);
        PackDir dir;
        // No good pack is written first: the broken pack.toml and one empty symbol are all there
        // is, and the report must still be a single line.
        dir.write("pack.toml", toml);
        dir.write("symbols/shell.toml", "[[symbol]]\nname = \"shell\"\n");
        EXPECT_EQ(dir.errors(needs), expected);
    }
}

}  // namespace
}  // namespace sullam::pack
