// The second phase: names and files that the content refers to must exist, paths must
// stay in the pack, no symbol may contain itself, and one mistake is reported once.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace sullam::pack {
namespace {

using testing::PackDir;

// One variation on the good pack. A path in `files` that the good pack already has replaces that
// file, any other path adds one. An empty `expected` means the pack must still load. `expected` is
// a bare pointer, so a report built at run time has to outlive the Change that points to it.
struct Change {
    const char* name;
    std::map<std::string, std::string> files;  // written into the good pack
    const char* expected;                      // the whole report
};

std::string oneChild(const std::string& childBody) {
    return "[[symbol]]\nname = \"bad\"\n[[symbol.child]]\n" + childBody;
}

std::string packTomlWith(const std::string& from, const std::string& to) {
    std::string text = testing::goodPackToml();
    // `from` must occur in the good pack.toml. With no match `find` gives npos and `replace`
    // throws std::out_of_range, so a case that no longer fits the fixture fails instead of testing
    // an unchanged pack.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Builds a new PackDir for each case. The good pack goes in first and the changes over it; the
// other way round, a changed pack.toml would be overwritten by the good one.
void expectReports(const Change& c) {
    SCOPED_TRACE(c.name);
    PackDir dir;
    testing::writeGoodPack(dir);
    // Because the file is present, a loader that only asked whether it exists would accept the
    // path, and the `..` cases would catch it.
    dir.write("../outside.svg", "<svg/>");  // next to the pack folder: there, but not in it
    for (const auto& [file, text] : c.files) {
        dir.write(file, text);
    }
    const LoadResult result = dir.load();
    // The whole report is compared, so an extra message that merely follows from the first mistake
    // fails the case just as a missing one does.
    EXPECT_EQ(formatErrors(result.errors), c.expected);
    EXPECT_EQ(result.content.has_value(), std::string(c.expected).empty());
}

TEST(ReferenceErrors, NamesThatLeadNowhere) {
    // References in a symbol file are reported at the header of the child or sound that makes
    // them. The root is reported at its value: `root = ` takes seven columns, hence 8:8. The font
    // case adds a `fallbacks` line, but below the table header at 14:1, so that position does not
    // move.
    const Change cases[] = {
        {"unknown symbol",
         {{"symbols/bad.toml", oneChild("symbol = \"nothing\"\n")}},
         "symbols/bad.toml:3:1: no symbol named `nothing`\n"},
        {"unknown font",
         {{"symbols/bad.toml",
           oneChild("text = { text = \"a\", font = \"serif\", w = 1, h = 1 }\n")}},
         "symbols/bad.toml:3:1: unknown font `serif`; expected one of arabic or latin\n"},
        {"unknown sound",
         {{"symbols/bad.toml",
           "[[symbol]]\nname = \"bad\"\n[[symbol.sound]]\nframe = 1\nsound = \"boom\"\n"}},
         "symbols/bad.toml:3:1: unknown sound `boom`; expected one of click\n"},
        {"unknown topic",
         {{"symbols/bad.toml",
           oneChild(
               "text = { topic = \"autumn\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n")}},
         "symbols/bad.toml:3:1: no topic `autumn` (looked for topics/autumn.toml)\n"},
        {"advice a topic lacks",
         {{"topics/later.toml", "key = \"later\"\ntitle = \"t\"\n"},
          {"symbols/bad.toml",
           oneChild(
               "text = { topic = \"later\", field = \"advice\", font = \"latin\", w = 1, h = 1 }\n")}},
         "symbols/bad.toml:3:1: `field` \"advice\": topic `later` has no `advice`\n"},
        {"question of a topic without questions",
         {{"topics/later.toml", "key = \"later\"\ntitle = \"t\"\n"},
          {"symbols/bad.toml",
           oneChild(
               "text = { topic = \"later\", field = \"q3.friend\", font = \"latin\", w = 1, h = 1 }\n")}},
         "symbols/bad.toml:3:1: `field` \"q3.friend\": topic `later` has no questions yet\n"},
        {"unknown root",
         {{"pack.toml", packTomlWith("root = \"shell\"", "root = \"main\"")}},
         "pack.toml:8:8: no symbol named `main` for the stage's root\n"},
        {"font not installed",
         {{"pack.toml", packTomlWith("family = \"DejaVu Sans\"",
                                     "family = \"Verdana\"\nfallbacks = [\"Arial\"]")}},
         "pack.toml:14:1: no installed font for `latin`; tried \"Verdana\", \"Arial\"\n"},
        {"sound file missing",
         {{"pack.toml", packTomlWith("sounds/click.wav", "sounds/boom.wav")}},
         "pack.toml:18:9: sound `click`: file `sounds/boom.wav` does not exist in the pack folder\n"},
    };
    for (const Change& c : cases) {
        expectReports(c);
    }
}

// Runs each path twice, as a child's picture and as a sound in pack.toml, and expects the same
// problem text behind a different prefix. Stepping up is fine while the path stays inside, as in
// `./art/../art/star.svg`; a path that climbs out and comes back down into the pack is refused all
// the same.
TEST(ReferenceErrors, FilesMustBeReadableInsideThePack) {
    struct Case {
        const char* file;
        const char* problem;  // "" when the file is accepted
    } cases[] = {
        {"art/star.svg", ""},
        {"./art/../art/star.svg", ""},
        {"art/missing.svg", "file `art/missing.svg` does not exist in the pack folder"},
        {"art", "file `art` is a folder, not a file"},
        {"/etc/hostname",
         "file `/etc/hostname` must be a path inside the pack folder, not an absolute one"},
        {"art/star.svg\\u0000/../../x", "file `art/star.svg\\0/../../x` contains a NUL character"},
        {"../outside.svg", "file `../outside.svg` leads out of the pack folder"},
        {"art/../../outside.svg", "file `art/../../outside.svg` leads out of the pack folder"},
        {"art/../../pack/art/star.svg",
         "file `art/../../pack/art/star.svg` leads out of the pack folder"},
    };
    // The same names for a sound lead to a sound, art/star.wav, next to the picture.
    const auto asSound = [](std::string text) {
        // The search can restart from the beginning each time because the replacement no longer
        // contains "star.svg", so the loop ends. Other names stay as they are: `../outside.svg` is
        // also tried as a sound.
        for (std::size_t at = text.find("star.svg"); at != std::string::npos; at = text.find("star.svg")) {
            text.replace(at, 8, "star.wav");
        }
        return text;
    };
    for (const Case& c : cases) {
        const std::string problem = c.problem;
        // An accepted path must give a wholly empty report. Adding the position to an empty
        // problem would make expectReports wait for an error.
        const std::string svgReport =
            problem.empty() ? "" : "symbols/bad.toml:3:1: " + problem + "\n";
        const std::string soundReport =
            problem.empty() ? "" : "pack.toml:18:9: sound `click`: " + asSound(problem) + "\n";
        const std::string svg =
            oneChild("svg = { file = \"" + std::string(c.file) + "\", w = 1, h = 1 }\n");
        const std::string sound = packTomlWith("sounds/click.wav", asSound(c.file));
        // Both reports are named locals, so the pointers from c_str() stay valid for the whole
        // call.
        expectReports({"an svg", {{"symbols/bad.toml", svg}}, svgReport.c_str()});
        // The sound is written in each case, so an accepted path finds real WAV bytes, and a
        // refused one is refused for its path and not for want of the file.
        expectReports({"a sound", {{"pack.toml", sound}, {"art/star.wav", testing::wavBytes()}},
                       soundReport.c_str()});
    }
}

TEST(ReferenceErrors, SymbolsThatContainThemselves) {
    const Change cases[] = {
        {"itself",
         {{"symbols/loop.toml", "[[symbol]]\nname = \"a\"\n[[symbol.child]]\nsymbol = \"a\"\n"}},
         "symbols/loop.toml:3:1: this child makes symbol `a` contain itself: a -> a\n"},
        {"through another",
         {{"symbols/loop.toml",
           "[[symbol]]\nname = \"a\"\n[[symbol.child]]\nsymbol = \"b\"\n"
           "[[symbol]]\nname = \"b\"\n[[symbol.child]]\nname = \"x\"\nsymbol = \"a\"\n"}},
         "symbols/loop.toml:7:1: this child makes symbol `a` contain itself: a -> b -> a\n"},
        {"a loop further down, reported once",
         {{"symbols/loop.toml",
           "[[symbol]]\nname = \"a\"\n[[symbol.child]]\nsymbol = \"b\"\n[[symbol.child]]\nsymbol = \"c\"\n"
           "[[symbol]]\nname = \"b\"\n[[symbol.child]]\nsymbol = \"c\"\n"
           "[[symbol]]\nname = \"c\"\n[[symbol.child]]\nsymbol = \"b\"\n"}},
         "symbols/loop.toml:13:1: this child makes symbol `b` contain itself: b -> c -> b\n"},
        {"shared, not a loop",
         {{"symbols/loop.toml",
           "[[symbol]]\nname = \"a\"\n[[symbol.child]]\nsymbol = \"b\"\n[[symbol.child]]\nsymbol = \"c\"\n"
           "[[symbol]]\nname = \"b\"\n[[symbol.child]]\nsymbol = \"d\"\n"
           "[[symbol]]\nname = \"c\"\n[[symbol.child]]\nsymbol = \"d\"\n[[symbol.child]]\nsymbol = \"d\"\n"
           "[[symbol]]\nname = \"d\"\n"}},
         ""},
    };
    for (const Change& c : cases) {
        expectReports(c);
    }
}

// Each case holds one real mistake and something else that depends on it; only the first may be
// reported. A symbol with a bad `frames` still counts as defined, and once a symbol file cannot be
// parsed, `lost` may have been in it, so it is not called missing.
TEST(ReferenceErrors, OneMistakeIsReportedOnce) {
    const Change cases[] = {
        {"a symbol written wrong is still known by name",
         {{"symbols/bad.toml", "[[symbol]]\nname = \"bad\"\nframes = \"x\"\n"},
          {"symbols/user.toml",
           "[[symbol]]\nname = \"user\"\n[[symbol.child]]\nsymbol = \"bad\"\n"}},
         "symbols/bad.toml:3:10: `frames` must be a whole number from 1, found a string\n"},
        {"what an unreadable file defines is not called missing",
         {{"symbols/bad.toml", "[[symbol]]\nname = \"lost\n"},
          {"symbols/user.toml",
           "[[symbol]]\nname = \"user\"\n[[symbol.child]]\nsymbol = \"lost\"\n"}},
         "symbols/bad.toml:2:13: not valid TOML: Error while parsing string: unescaped control characters other than "
         "TAB (U+0009) are explicitly prohibited\n"},
        {"texts of an unreadable topic",
         {{"topics/later.toml", "key = \"later\ntitle = 1\n"},
          {"symbols/user.toml",
           oneChild(
               "text = { topic = \"later\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n")}},
         "topics/later.toml:1:13: not valid TOML: Error while parsing string: unescaped control characters other than "
         "TAB (U+0009) are explicitly prohibited\n"},
        {"texts of a font written wrong",
         {{"pack.toml", packTomlWith("family = \"DejaVu Sans\"", "family = 7")}},
         "pack.toml:15:10: `family` must be a non-empty string, found a whole number\n"},
        {"sounds of an unreadable pack.toml",
         {{"pack.toml", "[stage\n"}},
         "pack.toml:1:7: not valid TOML: Error while parsing table header: expected ']', saw '\\n'\n"},
    };
    for (const Change& c : cases) {
        expectReports(c);
    }
}

TEST(ReferenceErrors, AllProblemsAreReportedTogetherInFileOrder) {
    PackDir dir;
    testing::writeGoodPack(dir);
    // The files are written out of order on purpose of the comparison below: a report that
    // followed the order of writing would start with topics/zz.toml.
    dir.write("topics/zz.toml", "key = \"zz\"\n");
    // Two mistakes in one symbol: the bad `frames` must not stop its child's reference from being
    // checked.
    dir.write("symbols/b.toml",
              "[[symbol]]\nname = \"b\"\nframes = 0\n[[symbol.child]]\nsymbol = \"gone\"\n");
    dir.write(
        "symbols/a.toml",
        "[[symbol]]\nname = \"a\"\n[[symbol.child]]\nsvg = { file = \"../x.svg\", w = 1, h = 1 }\n"
        "[[symbol.child]]\nrect = { w = 1, h = 1, fill = \"white\" }\n");
    dir.write("pack.toml", packTomlWith("fps = 30", "fps = 3.5"));
    dir.write("topics/broken.toml", "key = = 1\n");
    const LoadResult result = dir.load();
    EXPECT_FALSE(result.content.has_value());
    EXPECT_EQ(
        formatErrors(result.errors),
        "pack.toml:6:7: `fps` must be a whole number from 1 to 1000, found a decimal number\n"
        "symbols/a.toml:3:1: file `../x.svg` leads out of the pack folder\n"
        "symbols/a.toml:6:31: `fill` must be a colour \"#rrggbb\" or \"#rrggbbaa\", found \"white\"\n"
        "symbols/b.toml:3:10: `frames` must be a whole number from 1, found 0\n"
        "symbols/b.toml:4:1: no symbol named `gone`\n"
        "topics/broken.toml:1:7: not valid TOML: Error while parsing value: could not determine value type\n"
        "topics/zz.toml:1:1: missing key `title` in a topic file\n");
}

TEST(ReferenceErrors, ProblemsWithoutALineNameTheirFile) {
    const std::vector<LoadError> errors = {{{"symbols", 0, 0}, "no symbol named `x`"},
                                           {{"pack.toml", 3, 7}, "something"}};
    EXPECT_EQ(formatErrors(errors), "symbols: no symbol named `x`\npack.toml:3:7: something\n");
    PackDir dir;
    dir.remove("pack.toml");
    EXPECT_EQ(dir.errors(), "pack.toml: cannot read this file\n");
}

}  // namespace
}  // namespace sullam::pack
