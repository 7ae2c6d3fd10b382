// The pack the game ships passes every check the loader makes, the SVG parse
// included, and stays inside every limit: the limits refuse only hostile content.

#include "pack/PackLoader.h"
#include "pack/SvgCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace sullam::pack {
namespace {

TEST(ShippedPack, PassesEveryCheck) {
    // Any family stands: which fonts are installed is not what is checked here.
    const FontResolver anyFont = [](const std::string& family) -> std::optional<std::string> {
        return family;
    };
    const LoadResult result = loadPack(SULLAM_CONTENT_DIR, {}, anyFont, parseSvgFile);
    EXPECT_EQ(formatErrors(result.errors), "");
    ASSERT_TRUE(result.content.has_value());
    EXPECT_FALSE(result.content->sounds.empty());
}

// The check that keeps its parse answers as parseSvgFile does, whether the file was
// parsed ahead or only when checked, and keeps exactly the pictures that pass.
TEST(SvgParses, AnswersAsTheCheckAndKeepsWhatPasses) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sullam-svg-parses-" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    struct Case {
        const char* name;
        const char* body;
        bool passes;
    };
    const Case cases[] = {
        {"good.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", true},
        {"words.svg", "this is not a picture", false},
        {"entity.svg", "<!DOCTYPE svg [<!ENTITY e \"x\">]><svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
        {"empty.svg", "", false},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "art" / c.name) << c.body;
    }
    for (const bool ahead : {true, false}) {
        SvgParses parses;
        if (ahead) {
            parses.parseAhead(dir);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ahead ? ", parsed ahead" : ", parsed when checked"));
            const fs::path file = dir / "art" / c.name;
            const std::optional<std::string> problem = parses.check(file);
            EXPECT_EQ(problem, parseSvgFile(file));
            EXPECT_EQ(!problem.has_value(), c.passes);
        }
        // Not under the folder parsed ahead: parsed when checked.
        const fs::path outside = dir / "outside.svg";
        std::ofstream(outside) << cases[0].body;
        EXPECT_EQ(parses.check(outside), std::nullopt);

        std::map<std::string, ParsedSvg> kept = parses.take();
        ASSERT_EQ(kept.size(), 2U);
        for (const fs::path& file : {dir / "art" / "good.svg", outside}) {
            SCOPED_TRACE(file.string());
            const auto found = kept.find(file.string());
            ASSERT_NE(found, kept.end());
            EXPECT_EQ(found->second.bytes, cases[0].body);
            EXPECT_NE(found->second.handle, nullptr);
        }
        EXPECT_TRUE(parses.take().empty());
    }
    fs::remove_all(dir);
}

// The shipped pack checked through pictures parsed ahead: the same verdict, and every
// picture the content names kept for the drawing code.
TEST(SvgParses, ShippedPackParsedAheadKeepsEveryPictureItNames) {
    const FontResolver anyFont = [](const std::string& family) -> std::optional<std::string> {
        return family;
    };
    SvgParses parses;
    parses.parseAhead(SULLAM_CONTENT_DIR);
    const LoadResult result = loadPack(SULLAM_CONTENT_DIR, {}, anyFont,
                                       [&parses](const std::filesystem::path& file) { return parses.check(file); });
    EXPECT_EQ(formatErrors(result.errors), "");
    ASSERT_TRUE(result.content.has_value());
    const std::map<std::string, ParsedSvg> kept = parses.take();
    int named = 0;
    for (const auto& [name, symbol] : result.content->symbols) {
        for (const auto& placement : symbol.children) {
            if (const auto* svg = std::get_if<SvgArt>(&placement.art)) {
                ++named;
                EXPECT_TRUE(kept.contains(svg->path.string())) << svg->file;
            }
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace sullam::pack
