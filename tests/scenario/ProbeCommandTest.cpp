// The sullam-probe command itself: its command language, its exit status, and what
// it says when the content next to it is broken.

#include "tests/scenario/ProbeSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace sullam::testing {
namespace {

namespace fs = std::filesystem;

struct ProbeRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return data;
}

// Runs `probe` with `input` on standard input.
ProbeRun runProbe(const fs::path& probe, const std::string& input) {
    const fs::path dir = fs::temp_directory_path() / ("probe-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "in") << input;
    }
    const std::string command = "'" + probe.string() + "' <'" + (dir / "in").string() + "' >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    ProbeRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

TEST(ProbeCommand, RunsCommandsAndPrintsTheStateBlock) {
    const ProbeRun run = runProbe(SULLAM_PROBE, "# a comment\n\nclick ebdaaa\nclick nothing\nscreen 99\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("miss nothing\nmiss screen\nshell 2\nquiz -\npanel -\nadvice -\n", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("\nnode maseqaaaaa frame="), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "end\n");
}

TEST(ProbeCommand, AnUnknownCommandStopsWithStatusTwo) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"an unknown verb", "jump 3"},
        {"a tick count that is not a number", "tick many"},
        {"a negative tick count", "tick -1"},
        {"a click without a name", "click"},
        {"clickat with one coordinate", "clickat 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = runProbe(SULLAM_PROBE, std::string(c.line) + "\nstate\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("error: ") + c.line + "\n");
        EXPECT_EQ(run.out, "") << "nothing after the bad line runs";
    }
}

TEST(ProbeCommand, RendersTheCurrentFrameToAPng) {
    const fs::path png = fs::temp_directory_path() / ("probe-render-" + std::to_string(::getpid()) + ".png");
    const ProbeRun run = runProbe(SULLAM_PROBE, "render " + png.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string data = slurp(png);
    ASSERT_GT(data.size(), 1000u);
    EXPECT_EQ(data.substr(1, 3), "PNG");
    fs::remove(png);
}

// A copy of the probe beside a copy of the content, as an installed game would be.
TEST(ProbeCommand, BrokenContentIsReportedWithFileAndLineAndTheProgramExits) {
    const fs::path prefix = fs::temp_directory_path() / ("probe-broken-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "sullam");
    fs::copy_file(SULLAM_PROBE, prefix / "bin" / "sullam-probe");
    const fs::path content = prefix / "share" / "sullam" / "content";
    fs::copy(SULLAM_CONTENT_DIR, content, fs::copy_options::recursive);

    // Two faults in two files: both must be reported, each with its place.
    const fs::path symbols = content / "symbols" / "zz-broken.toml";
    std::ofstream(symbols) << "[[symbol]]\nname = \"broken\"\nframes = \"many\"\n";
    const fs::path topic = content / "topics" / "alrabeeee.toml";
    std::ofstream(topic) << "key = \"alrabeeee\"\n";  // no title

    const ProbeRun run = runProbe(prefix / "bin" / "sullam-probe", "state\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("symbols/zz-broken.toml:3:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("topics/alrabeeee.toml:"), std::string::npos) << run.err;
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace sullam::testing
