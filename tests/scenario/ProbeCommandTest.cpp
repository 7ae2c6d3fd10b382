// The sullam-probe command itself: its command language, its exit status, and what
// it says when the content next to it is broken.

#include "tests/scenario/ProbeSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace sullam::testing {
namespace {

namespace fs = std::filesystem;

// What one run of the probe as a child process leaves behind; the in-process runs use
// ProbeSession::Ran instead.
struct ProbeRun {
    // Stays -1 when the child did not end by exiting, which no test takes for an expected 0, 1 or
    // 2.
    int status = -1;
    std::string out;
    std::string err;
};

// Reads byte for byte, so a NUL or a CR survives. A file that cannot be opened gives an empty
// string rather than an error, and the checks on the text then fail.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data;
    char buffer[4096];
    // The last read is usually short: it fails yet leaves its bytes in the buffer, so gcount
    // decides whether to go on. A file of 5000 bytes gives 4096, then 904 from a failed read, then
    // 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return data;
}

// Runs `probe` with `input` on standard input.
ProbeRun runProbe(const fs::path& probe, const std::string& input) {
    // The process id keeps test programs running at the same time apart. Runs within one process
    // share the name, which works because each run removes the folder before it returns.
    const fs::path dir = fs::temp_directory_path() / ("probe-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The unnamed stream is closed at the end of this statement, so the input is wholly on
        // disk before the command opens it. The string is written by its length, which carries a
        // NUL through.
        std::ofstream(dir / "in") << input;
    }
    // The quotes let a path with blanks reach the shell as one word; a path must therefore hold no
    // single quote itself.
    const std::string command = "'" + probe.string() + "' <'" + (dir / "in").string() + "' >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    ProbeRun run;
    const int raw = std::system(command.c_str());
    // The raw value is a wait status, not the exit code, and has to be unpacked before it can be
    // compared with 1 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

// Resumes one character after each hit, so overlapping hits count too: "aa" occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ProbeCommand, RunsCommandsAndPrintsTheStateBlock) {
    const ProbeRun run = runProbe(SULLAM_PROBE, "# a comment\n\nclick ebdaaa\nclick nothing\nscreen 99\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // With a start of 0, rfind looks at the front alone, so this means "begins with". The comment
    // and the empty line print nothing, and `shell 2` shows that the missed click and screen 99
    // left the effect of the first click in place.
    EXPECT_EQ(run.out.rfind("miss nothing\nmiss screen\nshell 2\nquiz -\npanel -\nadvice -\n", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("\nnode maseqaaaaa frame="), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "end\n");
}

// Each bad line ends the run with status 2 and one `error:` line on stderr that names
// the line, shows it escaped and cut, and says what was expected; what follows it never
// runs. Other odd lines have a documented result and the run goes on.
TEST(ProbeCommand, EveryBadLineStopsWithStatusTwoAndOneReadableErrorLine) {
    // 1,048,576 bytes, far beyond the limit of 4096 that the error names.
    const std::string megabyte(1 << 20, 'a');
    const struct {
        const char* name;
        // A std::string rather than a C string, because the row with the NUL has to give its
        // length, 7, or the text would end after "tick". Byte positions in the errors count from
        // 1, so that NUL is byte 5.
        std::string line;
        // Long lines are cut after 60 bytes: "click " and 54 of the x's make 60, while the size
        // given is that of the whole line, 6 + 100 + 2 = 108.
        std::string shown;    // the line as the error shows it
        const char* problem;  // what the error says after it
    } cases[] = {
        {"an unknown verb", "jump 3", "\"jump 3\"", "no such command"},
        {"a tick count that is not a number", "tick many", "\"tick many\"", "a whole number from 0 to 100000"},
        {"a negative tick count", "tick -1", "\"tick -1\"", "a whole number from 0 to 100000"},
        {"a tick count written as a decimal", "tick 1e3", "\"tick 1e3\"", "a whole number from 0 to 100000"},
        {"a tick count that would run for hours", "tick 99999999999", "\"tick 99999999999\"",
         "a whole number from 0 to 100000"},
        {"one tick above the bound", "tick 100001", "\"tick 100001\"", "from 0 to 100000"},
        {"a click without a name", "click", "\"click\"", "click takes one NAME"},
        {"a click with two names", "click back55 ebdaaa", "\"click back55 ebdaaa\"", "click takes one NAME"},
        {"clickat with one coordinate", "clickat 5", "\"clickat 5\"", "two coordinates"},
        {"clickat beyond a double and not a number", "clickat 1e999 nan", "\"clickat 1e999 nan\"",
         "X is not a decimal number from -1000000 to 1000000"},
        {"clickat at infinity", "clickat inf 3", "\"clickat inf 3\"", "X is not a decimal number"},
        {"clickat at not a number", "clickat 3 nan", "\"clickat 3 nan\"", "Y is not a decimal number"},
        {"clickat far off the stage", "clickat 0 -2e6", "\"clickat 0 -2e6\"", "Y is not a decimal number"},
        {"a screen number written as a decimal", "screen 1e3", "\"screen 1e3\"", "one whole number"},
        {"a screen without a number", "screen", "\"screen\"", "one whole number"},
        {"state with a word after it", "state 2", "\"state 2\"", "nothing after it"},
        {"render without a file", "render   ", "\"render   \"", "render takes a FILE"},
        {"a NUL byte", std::string("tick\0 1", 7), "\"tick\\x00 1\"", "a control byte (0x00) at byte 5"},
        {"an escape sequence", "\x1b[2Jstate", "\"\\x1b[2Jstate\"", "a control byte (0x1b) at byte 1"},
        {"a CR inside the line", "tick\r1", "\"tick\\x0d1\"", "a control byte (0x0d) at byte 5"},
        {"bytes that are not UTF-8", "click \xff\xfe", "\"click \\xff\\xfe\"", "not UTF-8 at byte 7"},
        {"an overlong form", "click \xc0\xaf", "\"click \\xc0\\xaf\"", "not UTF-8 at byte 7"},
        {"a surrogate", "click \xed\xa0\x80", "\"click \\xed\\xa0\\x80\"", "not UTF-8 at byte 7"},
        {"a sequence cut short", "click \xd8", "\"click \\xd8\"", "not UTF-8 at byte 7"},
        {"a line of a megabyte", megabyte, "\"" + std::string(60, 'a') + "...\" (more than 4096 bytes)",
         "longer than 4096 bytes"},
        {"a long bad word, cut in the message", "click " + std::string(100, 'x') + " y",
         "\"click " + std::string(54, 'x') + "...\" (108 bytes)", "click takes one NAME"},
    };
    // One game serves all the rows, since loading the content for each is not needed: a refused
    // line is not meant to change anything the next row relies on.
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeSession::Ran run = probe.runAll("state\n" + c.line + "\nstate\n");
        EXPECT_EQ(run.status, 2);
        const std::string start = "error: line 2: " + c.shown + ": ";
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.back(), '\n');
        // Keeps the message short whatever the input: the row of a megabyte would break this bound
        // if its line were echoed whole.
        EXPECT_LT(run.err.size(), 400u);
        // Only the first state may have printed its block; a second `end` would mean that the run
        // went on past the error.
        EXPECT_EQ(occurrences(run.out, "\nend\n"), 1u) << "nothing after the bad line runs";
    }
}

TEST(ProbeCommand, OddLinesThatAreCommandsHaveTheirDocumentedResult) {
    const struct {
        const char* name;
        std::string input;
        // Compared as the whole text before the `shell` line, so an empty string means that the
        // commands print nothing.
        const char* out;  // what the run prints before its final state block's `shell` line
        const char* shell;
    } cases[] = {
        {"a screen number too long for any integer is a miss", "screen 999999999999\n", "miss screen\n", "1"},
        {"a negative screen is a miss", "screen -4\n", "miss screen\n", "1"},
        {"leading zeros", "screen 004\n", "", "4"},
        {"a click off the stage hits nothing", "clickat -1000000 1000000\nclickat 1e6 -1e6\n", "", "1"},
        {"a click at a decimal point", "clickat 640.5 360.25\n", "", "1"},
        {"an Arabic name is a name like any other", "click \xd8\xb3\xd9\x84\xd9\x85\n",
         "miss \xd8\xb3\xd9\x84\xd9\x85\n", "1"},
        {"lines ending in CR LF, words split by tabs", "screen\t5\r\nclick\tback1\r\n", "", "3"},
        {"a comment may hold any text", "# tick 99999999999 \xd8\xb3\n", "", "1"},
        {"the last line needs no line break", "screen 4", "", "4"},
        {"tick 0 and the largest tick", "tick 0\ntick 100000\n", "", "1"},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is shared by the rows, so each starts by going to screen 1; otherwise the
        // screen left by the row before would decide the expected `shell` line.
        const ProbeSession::Ran run =
            probe.runAll("screen 1\n" + c.input + (c.input.back() == '\n' ? "" : "\n") + "state\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.substr(0, run.out.find("shell ")), c.out);
        // The `shell` line must start right where the expected text ends: at 0 for "screen 004",
        // at 12 after "miss screen\n". The line break in the pattern keeps "shell 1" from matching
        // a screen such as 12.
        EXPECT_EQ(run.out.find(std::string("shell ") + c.shell + "\n"), std::string(c.out).size()) << run.out;
    }
}

// A tick stops once nothing plays: a thousand of the largest ticks on a still screen
// (ten million ticks if they all ran) end at once, and a playing clip still plays
// through to its stop.
TEST(ProbeCommand, TicksStopOnceNothingPlays) {
    std::string input = "screen 6\nclick mcbtn1\n";
    for (int i = 0; i < 1000; ++i) {
        input += "tick 100000\n";
    }
    input += "state\n";
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    // Taken after the session has loaded the content, so that only the commands are timed, and on
    // a clock that changes to the system time do not move.
    const auto started = std::chrono::steady_clock::now();
    const ProbeSession::Ran run = probe.runAll(input);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(took, std::chrono::seconds(20));
    const ProbeState state = ProbeState::parse(run.out);
    // `at` throws when the node is not listed, so a missing ladder fails the test instead of
    // reading as frame 0.
    EXPECT_EQ(state.nodes.at("quiz/moveup2").frame, 25) << "the ladder rests on the stop of level 1";
    for (const auto& [path, node] : state.nodes) {
        EXPECT_FALSE(node.playing) << path;
    }
}

TEST(ProbeCommand, RendersTheCurrentFrameToAPng) {
    const fs::path png = fs::temp_directory_path() / ("probe-render-" + std::to_string(::getpid()) + ".png");
    const ProbeRun run = runProbe(SULLAM_PROBE, "render " + png.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string data = slurp(png);
    // An ASSERT, because the substr below would throw on an empty string, which is what slurp
    // returns if no file was written.
    ASSERT_GT(data.size(), 1000u);
    // A PNG file begins with the byte 0x89 and then these three letters, hence the start at 1.
    EXPECT_EQ(data.substr(1, 3), "PNG");
    fs::remove(png);
}

TEST(ProbeCommand, RenderTakesTheRestOfTheLineAsItsFile) {
    // Blanks in the folder as well as in the file name, so that splitting the line into words
    // would lose part of the path.
    const fs::path dir = fs::temp_directory_path() / ("probe render " + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "the intro, drawn.png";
    // The blanks and the tab before the name and the two blanks after it are not part of it: the
    // picture is looked for under the bare path.
    const ProbeRun run = runProbe(SULLAM_PROBE, "click ebdaaa\nrender \t " + png.string() + "  \nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("shell 2\n", 0), 0u) << "the run goes on after the render";
    EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    fs::remove_all(dir);
}

// A render that cannot be written says why on stderr and ends the run with status 2;
// stdout keeps only what the commands before it printed.
TEST(ProbeCommand, ARenderThatCannotBeWrittenEndsTheRunWithStatusTwo) {
    const fs::path dir = fs::temp_directory_path() / ("probe-unwritable-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* name;
        fs::path file;
        const char* problem;
    } cases[] = {
        {"a folder that does not exist", dir / "missing" / "a.png", "cannot open the file: No such file or directory"},
        {"a folder", dir, "cannot open the file: Is a directory"},
        {"a full disk", "/dev/full", "cannot write the file: No space left on device"},
    };
    ProbeSession probe;
    ASSERT_TRUE(probe.ready());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file == "/dev/full" && !fs::exists(c.file)) {
            continue;  // not every machine has the device
        }
        // The click leaves a known line on stdout before the render, and the state after it would
        // add a block if the run went on.
        const ProbeSession::Ran run = probe.runAll("click nothing\nrender " + c.file.string() + "\nstate\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "miss nothing\n");
        // An exact match needs a line short enough to be shown whole, as long ones are cut after
        // 60 bytes. Under /tmp with a process id of seven digits, the longest line here has 50.
        EXPECT_EQ(run.err, "error: line 2: \"render " + c.file.string() + "\": " + c.problem + "\n");
    }
    // A failed render must not create the folders it lacks.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}

// The command itself reads its standard input byte for byte and ends with the
// driver's status: the tables above run the same driver in-process.
TEST(ProbeCommand, TheCommandEndsWithStatusTwoOnABadLineOrAFailedRender) {
    const struct {
        const char* name;
        // The row with the NUL gives its length, 22, which is 6 + 10 + 6 for its three lines. The
        // NUL follows the six letters of "screen", hence byte 7.
        std::string input;
        std::string err;
    } cases[] = {
        {"a NUL byte on standard input", std::string("state\nscreen\0 4\nstate\n", 22),
         "error: line 2: \"screen\\x00 4\": a control byte (0x00) at byte 7; expected text, blanks and tabs\n"},
        {"a tick that would run for hours", "tick 99999999999\n",
         "error: line 1: \"tick 99999999999\": tick takes one count, a whole number from 0 to 100000\n"},
        {"a render into no folder", "render /nonexistent-folder/probe.png\nstate\n",
         "error: line 1: \"render /nonexistent-folder/probe.png\": cannot open the file: No such file or "
         "directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = runProbe(SULLAM_PROBE, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(occurrences(run.out, "\nend\n"), c.input.starts_with("state") ? 1u : 0u);
    }
}

// A copy of the probe beside a copy of the content, as an installed game would be.
TEST(ProbeCommand, BrokenContentIsReportedWithFileAndLineAndTheProgramExits) {
    const fs::path prefix = fs::temp_directory_path() / ("probe-broken-" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same process id may have left, since copy_file fails
    // when its target exists.
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    // The parents must exist first: the recursive copy below creates the `content` folder itself
    // but not those above it.
    fs::create_directories(prefix / "share" / "sullam");
    fs::copy_file(SULLAM_PROBE, prefix / "bin" / "sullam-probe");
    const fs::path content = prefix / "share" / "sullam" / "content";
    fs::copy(SULLAM_CONTENT_DIR, content, fs::copy_options::recursive);

    // Two faults in two files: both must be reported, each with its place.
    const fs::path symbols = content / "symbols" / "zz-broken.toml";
    // The wrong value is on the third line of the file, which is the 3 that the error must name.
    std::ofstream(symbols) << "[[symbol]]\nname = \"broken\"\nframes = \"many\"\n";
    const fs::path topic = content / "topics" / "alrabeeee.toml";
    // Opening the copy for writing empties it, so this one key is all that is left of the topic.
    std::ofstream(topic) << "key = \"alrabeeee\"\n";  // no title

    const ProbeRun run = runProbe(prefix / "bin" / "sullam-probe", "state\n");
    // Status 1 is for content that does not load, apart from the 2 of a bad line or a failed
    // render; the state command never gets to print.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("symbols/zz-broken.toml:3:"), std::string::npos) << run.err;
    // No line number is asked for here, since the fault is a key that is absent.
    EXPECT_NE(run.err.find("topics/alrabeeee.toml:"), std::string::npos) << run.err;
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace sullam::testing
