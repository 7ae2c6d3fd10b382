// SVG pictures in their box: upright (copied from a raster), turned (vectors),
// translucent, at a device scale other than 1, and unreadable files.

#include "tests/render/RenderKit.h"

#include "display/render/SvgRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace sullam::rendertest {
namespace {

namespace fs = std::filesystem;

class SvgDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sullam-svg-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& body) const {
        const fs::path file = dir_ / name;
        std::ofstream(file) << body;
        return file;
    }

    // A 2:1 picture: red left half, blue right half.
    pack::SvgArt halves(double w, double h) const {
        pack::SvgArt svg;
        svg.file = "art/halves.svg";
        svg.path = write("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">
            <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
            <rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)");
        svg.w = w;
        svg.h = h;
        return svg;
    }

    fs::path dir_;
};

TEST_F(SvgDrawingTest, PictureFillsItsBox) {
    Pack p;
    Pack::place(p.root(), "", halves(200, 100), 50, 60);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    EXPECT_EQ(canvas.at(51, 61), red);
    EXPECT_EQ(canvas.at(149, 159), red);
    EXPECT_EQ(canvas.at(151, 61), blue);
    EXPECT_EQ(canvas.at(249, 159), blue);
    EXPECT_EQ(canvas.at(49, 100), black);
    EXPECT_EQ(canvas.at(250, 100), black);
    EXPECT_EQ(canvas.at(100, 160), black);
    EXPECT_EQ(canvas.at(100, 59), black);
}

TEST_F(SvgDrawingTest, TurnedPictureLandsWhereItsClipStands) {
    Pack p;
    pack::Symbol& holder = p.symbol("holder", 1, true);
    Pack::place(holder, "", halves(100, 50), 0, 0);
    pack::Placement& placed = Pack::place(p.root(), "holder", pack::InstanceRef{"holder"}, 200, 50);
    placed.keys.front().at.rotation = 90;  // the red half now lies above the blue one
    display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    display::Clip* clip = stage.root().find("holder");
    ASSERT_NE(clip, nullptr);
    const display::Affine world = stage.worldTransform(*clip);
    EXPECT_EQ(canvas.at(world.apply({25, 25})), red);
    EXPECT_EQ(canvas.at(world.apply({75, 25})), blue);
    EXPECT_EQ(canvas.at(world.apply({50, 60})), black);
}

TEST_F(SvgDrawingTest, TranslucentPicture) {
    Pack p;
    pack::Placement& placed = Pack::place(p.root(), "", halves(200, 100), 50, 60);
    placed.keys.front().at.alpha = 0.25;
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    EXPECT_PRED3(near, draw(stage, renderer).at(100, 100), Rgb({64, 0, 0}), 2);
}

// At twice the size the raster is made at the device's size, not scaled up, so the
// edge between the halves stays one pixel sharp.
TEST_F(SvgDrawingTest, PictureIsSharpAtAnyDeviceScale) {
    Pack p;
    Pack::place(p.root(), "", halves(200, 100), 50, 60);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Canvas canvas(400 * scale, 300 * scale);
        renderer.drawFitted(canvas.cr(), stage, canvas.width(), canvas.height());
        const int edge = 150 * scale;  // the stage's x = 150 is between the halves
        const int y = 100 * scale;
        EXPECT_EQ(canvas.at(edge - 1, y), red);
        EXPECT_EQ(canvas.at(edge, y), blue);
    }
}

// A picture as big as the stage is rasterised in bands on several threads; the result
// is the picture as one render makes it, without seams or shifted bands.
TEST_F(SvgDrawingTest, BigPictureMatchesOneRenderOfIt) {
    pack::SvgArt sky;
    sky.file = "art/sky.svg";
    sky.path = write("sky.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
        <defs><radialGradient id="g" cx="200" cy="120" r="260" gradientUnits="userSpaceOnUse">
          <stop offset="0" stop-color="#3060c0"/><stop offset="1" stop-color="#081330"/>
        </radialGradient></defs>
        <rect width="400" height="300" fill="url(#g)"/>
        <path d="M0 0 L400 300 M400 0 L0 300" stroke="#f2c14e" stroke-width="3"/>
        <circle cx="120" cy="150" r="90" fill="#ffffff" opacity="0.3"/>
        <g opacity="0.5"><rect x="250" y="20" width="100" height="260" rx="30" fill="#ff8000"/></g>
        </svg>)svg");
    sky.w = 400;
    sky.h = 300;
    Pack p;
    Pack::place(p.root(), "", sky);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    Canvas drawn(1200, 900);
    renderer.drawFitted(drawn.cr(), stage, drawn.width(), drawn.height());

    Canvas expected(1200, 900);
    const render::RsvgHandlePtr picture(rsvg_handle_new_from_file(sky.path.string().c_str(), nullptr));
    ASSERT_TRUE(picture);
    const RsvgRectangle viewport{0, 0, 1200, 900};
    ASSERT_TRUE(rsvg_handle_render_document(picture.get(), expected.cr(), &viewport, nullptr));

    int worst = 0, worstRow = 0;
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; x += 3) {
            const Rgb a = drawn.at(x, y), b = expected.at(x, y);
            const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (diff > worst) {
                worst = diff;
                worstRow = y;
            }
        }
    }
    EXPECT_LE(worst, 2) << "worst on row " << worstRow;
}

// The first draw rasterises its pictures on threads of their own (the same picture at
// two sizes, a big banded one, a translucent one; a turned one is drawn as vectors).
// It must give the very pixels of a draw that makes the rasters one at a time, as
// the draw after a resize does.
TEST_F(SvgDrawingTest, FirstDrawMatchesOneMadeOnePictureAtATime) {
    Pack p;
    Pack::place(p.root(), "", halves(400, 300), 0, 0);
    Pack::place(p.root(), "", halves(60, 30), 10, 10);
    Pack::place(p.root(), "", halves(90, 45), 100, 10).keys.front().at.alpha = 0.5;
    pack::Symbol& holder = p.symbol("holder", 1, true);
    Pack::place(holder, "", halves(80, 40), 0, 0);
    Pack::place(p.root(), "holder", pack::InstanceRef{"holder"}, 300, 150).keys.front().at.rotation = 30;
    const display::Stage stage(p.set);

    render::Renderer first(p.set);
    Canvas ahead(1200, 900);
    first.drawFitted(ahead.cr(), stage, ahead.width(), ahead.height());

    render::Renderer resized(p.set);
    Canvas small(600, 450);
    resized.drawFitted(small.cr(), stage, small.width(), small.height());
    Canvas oneByOne(1200, 900);
    resized.drawFitted(oneByOne.cr(), stage, oneByOne.width(), oneByOne.height());

    EXPECT_EQ(ahead.at(300, 600), red);  // something was drawn at all
    int differing = 0;
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; ++x) {
            differing += ahead.at(x, y) == oneByOne.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A picture handed over already parsed is drawn from its bytes, not read again.
TEST_F(SvgDrawingTest, AdoptedPictureIsNotReadAgain) {
    Pack p;
    const pack::SvgArt svg = halves(200, 100);
    Pack::place(p.root(), "", svg, 50, 60);
    std::string bytes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">
        <rect width="20" height="10" fill="#00ff00"/></svg>)";
    render::RsvgHandlePtr handle = render::readSvg(bytes);
    ASSERT_TRUE(handle);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    renderer.adoptPicture(svg.path.string(), std::move(bytes), std::move(handle));
    fs::remove(svg.path);
    const Canvas canvas = draw(stage, renderer);
    EXPECT_EQ(canvas.at(100, 100), green);
}

TEST_F(SvgDrawingTest, UnreadablePictureIsSkipped) {
    Pack p;
    pack::SvgArt broken;
    broken.file = "art/broken.svg";
    broken.path = write("broken.svg", "this is not a picture");
    broken.w = broken.h = 100;
    pack::SvgArt missing = broken;
    missing.file = "art/missing.svg";
    missing.path = dir_ / "missing.svg";
    Pack::place(p.root(), "", broken, 0, 0);
    Pack::place(p.root(), "", missing, 100, 0);
    Pack::place(p.root(), "", Pack::rect(50, 50, color(0, 1, 0)), 300, 200);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    for (int round = 0; round < 2; ++round) {
        const Canvas canvas = draw(stage, renderer);
        EXPECT_EQ(canvas.at(50, 50), black);
        EXPECT_EQ(canvas.at(325, 225), green);
    }
}

}  // namespace
}  // namespace sullam::rendertest
