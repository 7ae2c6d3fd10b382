// Texts after the window has had many sizes: back at its first size it shows what a
// fresh game shows there, and what is kept for the fonts of the sizes it had does not
// grow with their number.

#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <random>

namespace sullam::rendertest {
namespace {

// Arabic and Latin texts at a few sizes, one of them wrapped, on a 400 x 300 stage.
Pack textsPack() {
    Pack p;
    Pack::place(p.root(), "", text("مرحبا بكم في المسابقة", 360, 40, 22), 20, 10);
    Pack::place(p.root(), "", text("Which of these is a mammal?", 360, 40, 18, true), 20, 60);
    Pack::place(p.root(), "", text("السؤال الأول: ما عاصمة مصر؟ اختر الجواب الصحيح من القائمة", 200, 90, 14),
                100, 110);
    Pack::place(p.root(), "", text("٣٦", 100, 80, 48), 20, 210);
    Pack::place(p.root(), "", text("Score 1250", 200, 40, 30, true), 180, 230);
    return p;
}

Canvas drawnAt(render::Renderer& renderer, const display::Stage& stage, int width, int height) {
    Canvas canvas(width, height);
    renderer.drawFitted(canvas.cr(), stage, width, height);
    return canvas;
}

// Random window sizes, up to four times the stage's, as when the window is dragged.
void resizeMany(render::Renderer& renderer, const display::Stage& stage, std::mt19937& random, int count) {
    std::uniform_int_distribution<int> width(1, 1600), height(1, 1200);
    for (int i = 0; i < count; ++i) drawnAt(renderer, stage, width(random), height(random));
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(TextsAcrossSizes, BackAtItsSizeTheWindowShowsWhatAFreshOneShows) {
    const Pack p = textsPack();
    const display::Stage stage(p.set);
    render::Renderer fresh(p.set);
    render::Renderer resized(p.set);
    std::mt19937 random(7);
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"the stage's size", 400, 300}, {"a wide window", 900, 300}, {"a small one", 150, 170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawnAt(resized, stage, c.width, c.height);
        resizeMany(resized, stage, random, 30);
        const Canvas expected = drawnAt(fresh, stage, c.width, c.height);
        const Canvas actual = drawnAt(resized, stage, c.width, c.height);
        ASSERT_TRUE(expected.ink(black)) << "the texts drew nothing";
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) differing += actual.at(x, y) == expected.at(x, y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << "pixels that differ from a fresh renderer's";
    }
}

TEST(TextsAcrossSizes, TheFontsOfPastSizesAreLetGo) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine and counts the heap its own way";
#endif
    const Pack p = textsPack();
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    std::mt19937 random(11);
    // The first sizes fill what is made once (the placeholders, fontconfig's own
    // caches); only what comes after is held to the bound.
    resizeMany(renderer, stage, random, 20);
    drawnAt(renderer, stage, 400, 300);
    const std::size_t settled = heapInUse();
    resizeMany(renderer, stage, random, 200);
    drawnAt(renderer, stage, 400, 300);
    const std::size_t after = heapInUse();
    const double grownMb = (static_cast<double>(after) - static_cast<double>(settled)) / (1 << 20);
    EXPECT_LT(grownMb, 2.0) << "the heap grew by " << grownMb << " MB over 200 more sizes";
}

}  // namespace
}  // namespace sullam::rendertest
