// The pack the game ships passes every check the loader makes, the SVG parse
// included, and stays inside every limit: the limits refuse only hostile content.

#include "pack/PackLoader.h"
#include "pack/SvgCheck.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sullam::pack
