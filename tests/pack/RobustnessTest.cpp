// Whatever is in the files, loading ends with content or with a report: it never
// throws, crashes or hangs, and every report line names a file of the pack.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace sullam::pack {
namespace {

using testing::PackDir;

const char* const kPackFiles[] = {"pack.toml", "symbols/buttons.toml", "symbols/shell.toml",
                                  "topics/spring.toml"};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ContentNeeds someNeeds() {
    ContentNeeds needs;
    needs.symbol("shell", 4, "the shell");
    needs.control("shell", 2, "back", "the shell's screen 2", 2);
    needs.symbol("back_button", 2, "the way back");
    return needs;
}

// Loads and checks that the outcome is whole: content and no errors, or errors that
// each have a place in a file of the pack and a message.
void expectWholeOutcome(const PackDir& dir, const std::string& what) {
    SCOPED_TRACE(what);
    LoadResult result;
    // Only the TOML files are changed here: the picture, parsed the same way each
    // time, is left to the loader's own screen (the sanitizer build parses slowly).
    ASSERT_NO_THROW(result = loadPack(dir.path(), someNeeds(), testing::testFonts()));
    EXPECT_NE(result.content.has_value(), !result.errors.empty());
    for (const LoadError& error : result.errors) {
        EXPECT_FALSE(error.pos.file.empty());
        EXPECT_GE(error.pos.line, 0);
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(error.message.find('\n'), std::string::npos) << error.message;
    }
    const std::string report = formatErrors(result.errors);
    EXPECT_EQ(static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n')),
              result.errors.size());
}

TEST(Robustness, TruncatedFiles) {
    PackDir dir;
    testing::writeGoodPack(dir);
    for (const char* file : kPackFiles) {
        const std::string whole = readFile(dir.path() / file);
        // Every cut, including ones inside an Arabic letter (invalid UTF-8).
        for (std::size_t cut = 0; cut < whole.size(); cut += 3) {
            dir.write(file, whole.substr(0, cut));
            expectWholeOutcome(dir, std::string(file) + " cut at " + std::to_string(cut));
        }
        dir.write(file, whole);
    }
}

TEST(Robustness, EveryValueReplacedByTheWrongKind) {
    const char* const junk[] = {
        "\"x\"",
        "\"\"",
        "-5",
        "0",
        "9223372036854775807",
        "-9223372036854775808",
        "1e308",
        "-inf",
        "nan",
        "[]",
        "[1, \"a\", [2]]",
        "[-1, 99999999999]",
        "{ a = 1 }",
        "{}",
        "true",
        "1979-05-27T07:32:00Z",
        "07:32:00",
        "\"\xc3\"",
        "\"two\\nlines\\u0000\\u001b\"",
        "\"../../../../etc/passwd\"",
        "\"#12345\"",
        "[\"q99.answer9\", \"all\"]",
    };
    PackDir dir;
    testing::writeGoodPack(dir);
    for (const char* file : kPackFiles) {
        const std::string whole = readFile(dir.path() / file);
        std::size_t lineStart = 0;
        while (lineStart < whole.size()) {
            const std::size_t lineEnd = std::min(whole.find('\n', lineStart), whole.size());
            const std::size_t equals = whole.find(" = ", lineStart);
            if (equals < lineEnd) {
                for (const char* value : junk) {
                    dir.write(file, whole.substr(0, equals + 3) + value + whole.substr(lineEnd));
                    expectWholeOutcome(dir, std::string(file) + ": " +
                                                whole.substr(lineStart, equals - lineStart) +
                                                " = " + value);
                }
            }
            lineStart = lineEnd + 1;
        }
        dir.write(file, whole);
    }
    expectWholeOutcome(dir, "restored");
    EXPECT_EQ(dir.errors(someNeeds()), "");
}

TEST(Robustness, RandomBytesAndEmptyFiles) {
    PackDir dir;
    testing::writeGoodPack(dir);
    std::mt19937 random(20240229);
    for (int round = 0; round < 40; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 400), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() % 256);
        }
        dir.write(kPackFiles[static_cast<std::size_t>(round) % std::size(kPackFiles)], bytes);
        expectWholeOutcome(dir, "random round " + std::to_string(round));
    }
    for (const char* file : kPackFiles) {
        dir.write(file, "");
    }
    expectWholeOutcome(dir, "all empty");
}

TEST(Robustness, DeepAndLoopingNesting) {
    // A long chain of unnamed containers, ending in a loop back to its start: the
    // loop is reported, and neither it nor the depth can take the loader down.
    constexpr int kDepth = 5000;
    PackDir dir;
    testing::writeGoodPack(dir);
    std::string chain;
    for (int i = 0; i < kDepth; ++i) {
        chain += "[[symbol]]\nname = \"s" + std::to_string(i) +
                 "\"\n[[symbol.child]]\nsymbol = \"s" + std::to_string((i + 1) % kDepth) + "\"\n";
    }
    dir.write("symbols/chain.toml", chain);
    ContentNeeds needs;
    needs.child("s0", 1, "deep", "the deep one");
    LoadResult result;
    ASSERT_NO_THROW(result = dir.load(needs));
    // The need is not judged through the loop's depth; the depth itself is too much
    // (reported once, where it passes the limit), and the loop is named by its ends.
    EXPECT_EQ(formatErrors(result.errors),
              "symbols/chain.toml:19903:1: this child nests symbols 25 levels deep, from `s4975` down "
              "to `s4999`; expected at most 24\n"
              "symbols/chain.toml:19999:1: this child makes symbol `s0` contain itself: s0 -> s1 -> s2 "
              "-> s3 -> s4 -> … (4990 more) -> s4995 -> s4996 -> s4997 -> s4998 -> s4999 -> s0\n");
}

TEST(Robustness, AThrowingFontResolverBecomesAReport) {
    PackDir dir;
    testing::writeGoodPack(dir);
    const LoadResult result =
        loadPack(dir.path(), {}, [](const std::string&) -> std::optional<std::string> {
            throw std::runtime_error("fontconfig is gone");
        });
    EXPECT_FALSE(result.content.has_value());
    EXPECT_EQ(formatErrors(result.errors),
              "pack.toml: the pack could not be loaded: fontconfig is gone\n");
}

}  // namespace
}  // namespace sullam::pack
