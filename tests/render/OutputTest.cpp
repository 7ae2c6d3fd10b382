// The stage fitted into targets of other shapes, PNG output, and the font lookup.

#include "display/render/Fit.h"
#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace sullam::rendertest {
namespace {

namespace fs = std::filesystem;

// A 16:9 stage on a blue ground, covered by a red rectangle that overhangs it.
Pack wideStage() {
    Pack p;
    p.set.stage.width = 160;
    p.set.stage.height = 90;
    p.set.stage.background = color(0, 0, 1);
    // The rectangle spans -50 to 210 by -50 to 140, which is 50 units past the stage on each side,
    // so drawing that isn't clipped to the stage would show red in the bars.
    Pack::place(p.root(), "", Pack::rect(260, 190, color(1, 0, 0)), -50, -50);
    return p;
}

TEST(FittedDrawing, WideStageIsLetterboxedInASquare) {
    const Pack p = wideStage();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    Canvas canvas(200, 200);
    renderer.drawFitted(canvas.cr(), stage, 200, 200);
    // Scale 1.25: the stage is 200 x 112.5, from y = 43.75 to 156.25.
    EXPECT_EQ(canvas.at(100, 20), blue) << "the top bar, though the rectangle overhangs";
    // The edge at 43.75 cuts through pixel row 43, so the checks skip that row and take 42 and 45,
    // which are wholly one colour.
    EXPECT_EQ(canvas.at(100, 42), blue);
    EXPECT_EQ(canvas.at(100, 45), red);
    EXPECT_EQ(canvas.at(0, 100), red) << "full width";
    EXPECT_EQ(canvas.at(199, 100), red);
    EXPECT_EQ(canvas.at(100, 155), red);
    EXPECT_EQ(canvas.at(100, 157), blue);
    EXPECT_EQ(canvas.at(100, 199), blue);
}

TEST(FittedDrawing, TallTargetGetsBarsAtTheSides) {
    const Pack p = wideStage();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    Canvas canvas(400, 90);
    renderer.drawFitted(canvas.cr(), stage, 400, 90);
    // The scale is the smaller of 400/160 and 90/90, so 1: the stage is 160 wide, from x = 120 to
    // 280. Both edges fall between pixels, so direct neighbours can be checked.
    EXPECT_EQ(canvas.at(119, 45), blue);
    EXPECT_EQ(canvas.at(120, 45), red);
    EXPECT_EQ(canvas.at(279, 45), red);
    EXPECT_EQ(canvas.at(280, 45), blue);
}

TEST(FittedDrawing, FitMapsBothWaysAndKnowsTheBars) {
    const render::Fit fit = render::Fit::of(1280, 720, 1000, 1000);
    EXPECT_DOUBLE_EQ(fit.scale, 1000.0 / 1280);
    EXPECT_DOUBLE_EQ(fit.offsetX, 0);
    // With a scale of 0.78125 the stage is 562.5 high, which leaves bars of 218.75 above and
    // below; y = 10 and y = 990 fall in them.
    EXPECT_DOUBLE_EQ(fit.offsetY, (1000 - 720 * fit.scale) / 2);
    const display::Point p{640, 100};
    const auto back = fit.toStage(fit.toTarget(p));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, p.x, 1e-9);
    EXPECT_NEAR(back->y, p.y, 1e-9);
    EXPECT_FALSE(fit.toStage({500, 10})) << "in the top bar";
    EXPECT_FALSE(fit.toStage({500, 990})) << "in the bottom bar";
    EXPECT_FALSE(render::Fit::of(1280, 720, 0, 0).toStage({0, 0})) << "an empty target shows nothing";
}

TEST(PngOutput, WritesAReadablePictureOfTheGivenSize) {
    const Pack p = wideStage();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    // The process id keeps test processes that run side by side from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("sullam-png-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(render::renderToPng(stage, renderer, file, 320, 240));
    const render::CairoSurfacePtr read(cairo_image_surface_create_from_png(file.string().c_str()));
    // Removed before the checks, because a failed ASSERT ends the test at once and would leave the
    // file behind.
    fs::remove(file);
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 320);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 240);
    // The stage is drawn at scale 2, 320 x 180 from y = 30, so pixel (160, 120) is its centre.
    // Cairo stores RGB24 as a native-endian word: on a little-endian machine byte 2 is red and
    // byte 0 blue.
    const unsigned char* pixel = cairo_image_surface_get_data(read.get()) +
                                 120 * cairo_image_surface_get_stride(read.get()) + 160 * 4;
    EXPECT_EQ(pixel[2], 255) << "red in the middle";
    EXPECT_EQ(pixel[0], 0);

    EXPECT_FALSE(render::renderToPng(stage, renderer, "/nonexistent-dir/x.png", 320, 240));
    EXPECT_FALSE(render::renderToPng(stage, renderer, file, 0, 240));
}

TEST(FontLookup, FindsInstalledFamiliesOnly) {
    struct Case {
        const char* asked;
        std::optional<std::string> found;
    } cases[] = {
        {"Noto Naskh Arabic", "Noto Naskh Arabic"},
        {"noto naskh arabic", "Noto Naskh Arabic"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"DejaVu Sans Condensed", "DejaVu Sans Condensed"},  // a font's second family name
        {"Amiri", "Amiri"},
        {"NoSuchFamily123", std::nullopt},
        {"sans-serif", std::nullopt},  // an alias is not an installed family
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("asked for '") + c.asked + "'");
        // A match returns the family's installed spelling, not the one asked for. The fonts
        // expected here must be installed on the machine for this to pass.
        EXPECT_EQ(render::resolveFontFamily(c.asked), c.found);
    }
}

}  // namespace
}  // namespace sullam::rendertest
