// The fuzzer's judge of reports, on a small pack and hand-written reports: a judge
// that let a misplaced line through would let every later fault through with it.

#include "tests/fuzz/ReportCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace sullam::fuzz {
namespace {

namespace fs = std::filesystem;

// A pack in a temporary folder, with a file beside it that a link in the pack points to. The
// process id keeps test programs that run at once apart, but two objects alive in one process
// would share the folder, and the second would wipe the first's files.
class SmallPack {
public:
    SmallPack() : root_(fs::temp_directory_path() / ("sullam-report-check-" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same process id may have left; create_symlink would
        // throw if the link were already there.
        fs::remove_all(root_);
        fs::create_directories(root_ / "pack" / "symbols");
        std::ofstream(root_ / "pack" / "pack.toml") << "[stage]\nwidth = 1\nroot = \"shell\"\n";
        std::ofstream(root_ / "pack" / "symbols" / "shell.toml") << "[[symbol]]\nname = \"shell\"\n";
        std::ofstream(root_ / "outside.toml") << "a\nb\nc\nd\ne\n";
        fs::create_symlink(root_ / "outside.toml", root_ / "pack" / "symbols" / "out.toml");
    }
    ~SmallPack() {
        // The overload with an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The destructor deletes the folder, so a copy would take it away from the object still using
    // it.
    SmallPack(const SmallPack&) = delete;
    SmallPack& operator=(const SmallPack&) = delete;
    fs::path pack() const { return root_ / "pack"; }

private:
    fs::path root_;
};

// Ends with a newline, so whatever a case appends starts on the report's second line, and the head
// alone is a report with no problems.
const std::string kHead = "The game cannot start: its content in /x has problems:\n";

TEST(ReportCheck, PassesPlacedReportsAndFindsTheFaultOfOthers) {
    // The mutations are only described, not carried out, as checkReport reads just the kind, the
    // touched files and the flag. `what` stays empty because it plays no part in the verdict.
    const Mutation editedPack{"number", "", {"pack.toml"}, false};
    const Mutation swapped{"swap files", "", {"pack.toml", "symbols/shell.toml"}, false};
    // SmallPack does not create `art/star.svg` or `symbols/buttons.toml`, so on disk they are as
    // absent as after a real removal.
    const Mutation removedArt{"remove file", "", {"art/star.svg"}, true};
    const Mutation removedSymbols{"remove file", "", {"symbols/buttons.toml"}, true};
    const Mutation cutSymbols{"truncate", "", {"symbols/shell.toml"}, false};
    // Some of the bad lines also mention pack.toml in their words. That satisfies the rule that
    // the touched file be named, so the case rests on the misplaced line alone.
    const struct {
        const char* name;
        Mutation mutation;
        std::string report;
        bool sound;
        std::string fault;  // its beginning
    } cases[] = {
        {"a line of the touched file", editedPack, kHead + "pack.toml:2:9: `width` is too small\n", true, ""},
        {"the touched file named in the words of another file's line", editedPack,
         kHead + "symbols/shell.toml:1:1: no sound, which pack.toml names\n", true, ""},
        {"the touched file not named", editedPack, kHead + "symbols/shell.toml:2:1: no symbol `x`\n", false,
         "no line names pack.toml"},
        {"two files touched: either may be named", swapped, kHead + "symbols/shell.toml:2:1: bad\n", true, ""},
        {"a line past the file's end", editedPack, kHead + "pack.toml:5:1: bad\n", false, "names line 5"},
        {"line 0", editedPack, kHead + "pack.toml:0:1: bad\n", false, "names line 0"},
        {"a file the pack does not have", editedPack, kHead + "symbols/gone.toml:1:1: bad pack.toml\n", false,
         "names a file that the pack does not have"},
        {"a link out of the pack is not the pack's file", editedPack,
         kHead + "symbols/out.toml:3:1: bad pack.toml\n", false, "names a file that the pack does not have"},
        {"no place at all", editedPack, kHead + "pack.toml is bad\n", false, "names no place"},
        {"the loader's exception", editedPack, kHead + "pack.toml: the pack could not be loaded: bad_alloc\n", false,
         "the loader gave up"},
        {"an empty report", editedPack, kHead, false, "the report names no problem"},
        {"a report without its heading", editedPack, "pack.toml:1:1: bad\n", false, "the report does not begin"},
        {"a whole file, let through", editedPack, kHead + "pack.toml: cannot read this file\n", true, ""},
        {"a whole folder that the pack has, let through", editedPack,
         kHead + "pack.toml:1:1: x\nsymbols: no symbol named `quiz`\n", true, ""},
        {"a whole file that is not there", editedPack, kHead + "pack.toml:1:1: x\nsounds: no\n", false,
         "names a whole file that is not there"},
        {"the removed file named at its own line 1", removedArt,
         kHead + "art/star.svg:1:1: found no file\n", true, ""},
        {"the removed file named in the words of its user", removedArt,
         kHead + "symbols/shell.toml:2:1: file `art/star.svg` is missing\n", true, ""},
        {"a removed symbols file, which no file names", removedSymbols,
         kHead + "symbols/shell.toml:2:1: no symbol named `back_button`\n", true, ""},
        {"a symbols file cut short, told by the symbols it lost", cutSymbols,
         kHead + "pack.toml:3:8: no symbol named `shell` for the stage's root\n", true, ""},
        {"a symbols file cut short, and something else amiss", cutSymbols,
         kHead + "pack.toml:3:8: no symbol named `shell`\npack.toml:2:1: bad width\n", false, "no line names"},
    };
    // One pack serves all the cases, since checkReport only reads it.
    SmallPack small;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportVerdict verdict = checkReport(c.report, small.pack(), c.mutation);
        EXPECT_EQ(verdict.sound, c.sound) << verdict.fault;
        // Only as many characters as the case gives are compared, because a fault goes on to quote
        // the offending line.
        EXPECT_EQ(verdict.fault.substr(0, c.fault.size()), c.fault);
    }
}

// The two reports differ by one line, `symbols: y`, which has no numbers and names a folder that
// the pack has. The flag must come from that line and not from the placed one before it.
TEST(ReportCheck, CountsWholeFileLinesApart) {
    SmallPack small;
    const Mutation edited{"number", "", {"pack.toml"}, false};
    EXPECT_FALSE(checkReport(kHead + "pack.toml:2:1: x\n", small.pack(), edited).wholeFileLines);
    EXPECT_TRUE(checkReport(kHead + "pack.toml:2:1: x\nsymbols: y\n", small.pack(), edited).wholeFileLines);
}

}  // namespace
}  // namespace sullam::fuzz
