// Texts through Pango: the side each alignment puts the ink on in each direction,
// Arabic shaping, sizes in stage pixels, wrapping and line spacing, vertical centring,
// and the styled-text labels' own alignment and margin.

#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

namespace sullam::rendertest {
namespace {

// The box spans x from 20 to 380 and y from 40 to 120. On a canvas of 400 x 300 that leaves a
// border all round, so ink that runs out of the box is still seen and measured.
constexpr double boxX = 20, boxY = 40, boxW = 360, boxH = 80;

// The ink of one text art drawn alone in a box at (boxX, boxY).
std::optional<Box> inkOf(const pack::TextArt& art, double scale = 1) {
    Pack p;
    pack::Placement& placed = Pack::place(p.root(), "", art, boxX, boxY);
    // The scale goes on the placement and not on the font size, so a caller can compare the two
    // ways of getting larger letters.
    placed.keys.front().at.scaleX = scale;
    placed.keys.front().at.scaleY = scale;
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    // The result is empty when no pixel differs from black, so the tests assert it before they
    // read the box.
    return draw(stage, renderer).ink(black);
}

TEST(TextDrawing, AlignmentPutsTheInkOnTheRightSideForEachDirection) {
    using Align = pack::TextArt::Align;
    // These are sides of the screen, while Start and End depend on the direction of the text; the
    // table pairs the two.
    enum class Side { Right, Left, Middle };
    struct Case {
        const char* name;
        const char* words;
        bool latin;
        Align align;
        Side side;
    } cases[] = {
        {"arabic start is the right", "مرحبا بكم", false, Align::Start, Side::Right},
        {"arabic end is the left", "مرحبا بكم", false, Align::End, Side::Left},
        {"arabic centre", "مرحبا بكم", false, Align::Center, Side::Middle},
        {"latin start is the left", "Hello you", true, Align::Start, Side::Left},
        {"latin end is the right", "Hello you", true, Align::End, Side::Right},
        // The paragraph's direction is the text's, not its first letter's.
        {"right-to-left text that starts with Latin", "ABC مرحبا", false, Align::Start, Side::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pack::TextArt art = text(c.words, boxW, boxH, 28, c.latin);
        art.align = c.align;
        const auto ink = inkOf(art);
        ASSERT_TRUE(ink);
        // Words that filled the box would touch both sides and pass for either alignment. Below
        // 180 pixels, ink near one side is clearly away from the other.
        EXPECT_LT(ink->width(), boxW / 2) << "the words fill less than half the box";
        switch (c.side) {
        case Side::Right:
            // The ink must end between 372 and 381. The 8 pixels allow for the blank space a glyph
            // keeps beside it, the 1 for a softened edge.
            EXPECT_GE(ink->right, boxX + boxW - 8);
            EXPECT_LE(ink->right, boxX + boxW + 1);
            break;
        case Side::Left:
            EXPECT_LE(ink->left, boxX + 8);
            EXPECT_GE(ink->left, boxX - 1);
            break;
        case Side::Middle:
            EXPECT_NEAR(ink->centreX(), boxX + boxW / 2, 6);
            break;
        }
    }
}

// Joined Arabic letters take their short initial and medial forms; the same letters
// kept apart by zero-width non-joiners take their wide isolated forms.
TEST(TextDrawing, ArabicLettersAreJoined) {
    pack::TextArt joined = text("بببب", boxW, boxH, 40);
    pack::TextArt apart = text("ب\u200cب\u200cب\u200cب", boxW, boxH, 40);
    const auto joinedInk = inkOf(joined);
    const auto apartInk = inkOf(apart);
    ASSERT_TRUE(joinedInk);
    ASSERT_TRUE(apartInk);
    // Both strings hold the same four letters at one size, and the non-joiner has no width, so
    // only the letter forms can change the width. The factor asks for a clear difference, not one
    // of rounding.
    EXPECT_LT(joinedInk->width(), 0.8 * apartInk->width())
        << "joined " << *joinedInk << " against isolated " << *apartInk;
}

TEST(TextDrawing, SizeIsInStagePixelsAndFollowsTheClipsScale) {
    // A capital of DejaVu Sans is 0.73 of the font's size high.
    pack::TextArt letter = text("H", 200, 150, 100, true);
    const auto ink = inkOf(letter);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->height(), 73, 3);
    // The doubled box reaches y = 340, below the canvas, but the letter centred in it spans only
    // about 117 to 263, so its height is measured whole.
    const auto doubled = inkOf(letter, 2);
    ASSERT_TRUE(doubled);
    EXPECT_NEAR(doubled->height(), 146, 4);
}

TEST(TextDrawing, ParagraphIsCentredVerticallyInItsBox) {
    // The box is 200 high, so its middle is at y = 140. A single line of size 30 set at the top
    // would have its centre near 60, far outside the tolerance.
    const auto ink = inkOf(text("HHH", boxW, 200, 30, true));
    ASSERT_TRUE(ink);
    // The capitals sit a little above the middle of the line (there is room for
    // descenders below them).
    EXPECT_NEAR(ink->centreY(), boxY + 100, 6);
}

TEST(TextDrawing, LongTextWrapsInsideItsWidthAndLineHeightSpreadsTheLines) {
    const std::string words = "يتعلم الطلاب في المدرسة القراءة والكتابة والحساب والعلوم كل يوم";
    pack::TextArt narrow = text(words, 160, 280, 24);
    const auto ink = inkOf(narrow);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, boxX - 1);
    EXPECT_LE(ink->right, boxX + 160 + 1);
    EXPECT_GT(ink->height(), 3 * 24) << "several lines";

    pack::TextArt spaced = narrow;
    spaced.lineHeight = 1.8;
    const auto spacedInk = inkOf(spaced);
    ASSERT_TRUE(spacedInk);
    // Only the distance between lines is stretched, not the ink of the first and last line, so the
    // total height grows by less than the line height does.
    EXPECT_GT(spacedInk->height(), 1.4 * ink->height());
}

TEST(TextDrawing, BoldIsHeavier) {
    pack::TextArt regular = text("Heavy words", boxW, boxH, 30, true);
    regular.align = pack::TextArt::Align::Start;
    pack::TextArt bold = regular;
    bold.bold = true;
    const auto regularInk = inkOf(regular);
    const auto boldInk = inkOf(bold);
    ASSERT_TRUE(regularInk);
    ASSERT_TRUE(boldInk);
    // The weight is read from the width: the bold letters are wider, and over eleven characters
    // the gain adds up to more than 5 pixels.
    EXPECT_GT(boldInk->width(), regularInk->width() + 5);
}

TEST(TextDrawing, LabelsAlignInsideTheirMarginFromTheTop) {
    using Align = display::TextStyle::Align;
    struct Case {
        const char* name;
        Align align;
        bool rightToLeft;
        const char* words;
        const char* family;
    } cases[] = {
        {"left", Align::Left, false, "Points", "DejaVu Sans"},
        {"right", Align::Right, false, "Points", "DejaVu Sans"},
        {"right-to-left, right", Align::Right, true, "النقاط", "Noto Naskh Arabic"},
        {"a family that is not installed falls back", Align::Left, false, "Points", "Verdana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pack p;
        // The pack's root stays empty; the label is added to the running stage, which is why the
        // stage is not const here.
        display::Stage stage(p.set);
        render::Renderer renderer(p.set);
        display::TextLabel label;
        label.text = c.words;
        label.x = 40;
        label.y = 30;
        label.w = 300;
        label.h = 200;
        label.style.family = c.family;
        label.style.size = 24;
        label.style.color = color(1, 1, 1);
        label.style.align = c.align;
        label.style.rightToLeft = c.rightToLeft;
        label.style.margin = 12;
        stage.root().addLabel(label);
        // Called once the last label has been added and before the stage is drawn.
        stage.root().labelsComplete();
        const auto ink = draw(stage, renderer).ink(black);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->top, 30 + 12);
        // The top must lie between 42 and 58. Centred in the box, the text would start near y =
        // 120.
        EXPECT_LE(ink->top, 30 + 12 + 16) << "from the top, not centred";
        // Right means the right side of the screen whichever way the text runs, so both
        // right-aligned cases share the other branch: their ink ends between 323 and 329, close to
        // 40 + 300 - 12 = 328.
        if (c.align == Align::Left) {
            EXPECT_GE(ink->left, 40 + 12);
            EXPECT_LE(ink->left, 40 + 12 + 5);
        } else {
            EXPECT_LE(ink->right, 40 + 300 - 12 + 1);
            EXPECT_GE(ink->right, 40 + 300 - 12 - 5);
        }
    }
}

}  // namespace
}  // namespace sullam::rendertest
