// The walk of the tree: visibility, transforms that agree with hit-testing, opacity
// of groups, drawing order, and labels that exist on some frames only.

#include "tests/render/RenderKit.h"

#include <gtest/gtest.h>

namespace sullam::rendertest {
namespace {

TEST(TreeDrawing, HiddenClipHidesItsWholeSubtree) {
    Pack p;
    pack::Symbol& inner = p.symbol("inner");
    Pack::place(inner, "", Pack::rect(40, 40, color(0, 0, 1)), 0, 0);
    pack::Symbol& panel = p.symbol("panel");
    Pack::place(panel, "", Pack::rect(100, 100, color(1, 0, 0)), 0, 0);
    // Within the panel at (20, 20) this lands on x from 140 to 180 and y from 20 to 60, clear of
    // the red square, so (160, 40) shows the nested clip alone.
    Pack::place(panel, "nested", pack::InstanceRef{"inner"}, 120, 0);
    Pack::place(p.root(), "panel", pack::InstanceRef{"panel"}, 20, 20);
    Pack::place(p.root(), "", Pack::rect(50, 50, color(0, 1, 0)), 300, 200);

    display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    {
        // Drawn once before hiding, so the black pixels below are known to come from the hiding
        // and not from a panel that never showed. The same renderer then draws again and must show
        // nothing it kept from this frame.
        const Canvas shown = draw(stage, renderer);
        EXPECT_EQ(shown.at(70, 70), red);
        EXPECT_EQ(shown.at(160, 40), blue);
    }
    display::Clip* panelClip = stage.root().find("panel");
    ASSERT_NE(panelClip, nullptr);
    panelClip->setVisible(false);
    const Canvas hidden = draw(stage, renderer);
    EXPECT_EQ(hidden.at(70, 70), black);
    EXPECT_EQ(hidden.at(160, 40), black) << "the nested child goes with its hidden parent";
    EXPECT_EQ(hidden.at(325, 225), green) << "a sibling stays";
}

// A control moved, scaled and turned by keyframes is drawn exactly where the stage's
// hit-testing places it.
TEST(TreeDrawing, KeyframedChildLandsWhereHitTestingPlacesIt) {
    Pack p;
    p.root().frames = 10;
    p.root().stops = {1};
    pack::Symbol& button = p.symbol("button", 1, true);
    Pack::place(button, "", Pack::rect(60, 30, color(1, 0, 0)), 0, 0);
    pack::Placement& mover = Pack::place(p.root(), "mover", pack::InstanceRef{"button"}, 20, 20, 1, 10);
    // The second keyframe, after the one that place made for frame 1. Frames 1 and 10 therefore
    // stand on a keyframe, while frame 6 needs a position between the two.
    pack::Keyframe last;
    last.frame = 10;
    last.at.x = 260;
    last.at.y = 140;
    last.at.scaleX = 2;
    last.at.scaleY = 1.5;
    last.at.rotation = 40;
    mover.keys.push_back(last);

    display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    for (int frame : {1, 6, 10}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The frame is set before the clip is looked up and its transform read, so both belong to
        // the frame that is drawn.
        stage.root().holdAt(frame);
        display::Clip* clip = stage.root().find("mover");
        ASSERT_NE(clip, nullptr);
        const Canvas canvas = draw(stage, renderer);
        // The expected place is taken from the stage and not worked out here, so the test holds
        // the drawing to the stage's own transform, whatever rule gives the frames in between.
        const display::Affine world = stage.worldTransform(*clip);
        // The points are in the button's own units, 60 x 30, and at least 3 units in from its
        // edges, so that a softened edge pixel is not sampled once the button is turned. The
        // points outside keep 6 or 8 units away for the same reason.
        for (const display::Point local : {display::Point{6, 3}, display::Point{54, 27},
                                           display::Point{30, 15}, display::Point{54, 3}}) {
            EXPECT_EQ(canvas.at(world.apply(local)), red) << "inside at " << local.x << "," << local.y;
        }
        for (const display::Point local : {display::Point{-8, 15}, display::Point{68, 15},
                                           display::Point{30, -6}, display::Point{30, 36}}) {
            EXPECT_EQ(canvas.at(world.apply(local)), black) << "outside at " << local.x << "," << local.y;
        }
        // The result is optional, so it is asserted before use. The point is in stage units, which
        // are canvas pixels here.
        const auto inside = stage.pointInside(*clip);
        ASSERT_TRUE(inside);
        EXPECT_EQ(canvas.at(*inside), red) << "the point that a click would use";
    }
}

TEST(TreeDrawing, ClipScaledToNothingDoesNotStopTheFrame) {
    Pack p;
    pack::Placement& flat = Pack::place(p.root(), "", Pack::rect(50, 50, color(0, 0, 1)), 10, 10);
    // A scale of 0 gives a matrix without an inverse. Cairo answers such a matrix with an error
    // that stays on the context and makes it ignore later drawing, so the red square placed next
    // shows whether the renderer avoided that.
    flat.keys.front().at.scaleX = 0;
    Pack::place(p.root(), "", Pack::rect(50, 50, color(1, 0, 0)), 100, 100);
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    EXPECT_EQ(canvas.at(125, 125), red);
    EXPECT_EQ(canvas.at(12, 35), black);
}

TEST(TreeDrawing, LaterChildrenAndAttachedClipsAreOnTop) {
    Pack p;
    Pack::place(p.root(), "", Pack::rect(100, 100, color(1, 0, 0)), 0, 0);
    Pack::place(p.root(), "", Pack::rect(100, 100, color(0, 1, 0)), 50, 50);
    pack::Symbol& overlay = p.symbol("overlay");
    // The blue square covers 60 to 100 both ways, inside the overlap of red and green. At (70, 70)
    // all three lie on each other, at (55, 55) only red and green.
    Pack::place(overlay, "", Pack::rect(40, 40, color(0, 0, 1)), 60, 60);
    display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    // Attached while the stage runs and not placed in the pack, so it is in none of root's
    // placements, yet it must be drawn above them.
    stage.root().attach(p.set.symbols.at("overlay"), "overlay").holdAt(1);
    const Canvas canvas = draw(stage, renderer);
    EXPECT_EQ(canvas.at(25, 25), red);
    EXPECT_EQ(canvas.at(55, 55), green);
    EXPECT_EQ(canvas.at(70, 70), blue);
}

// A translucent clip fades as one picture: where its parts overlap it is no darker
// than where they do not.
TEST(TreeDrawing, TranslucentClipFadesItsPartsTogether) {
    Pack p;
    pack::Symbol& pair = p.symbol("pair");
    Pack::place(pair, "", Pack::rect(100, 100, color(1, 0, 0)), 0, 0);
    // The squares cover x from 20 to 120 and from 70 to 170 on the stage, so (100, 60) lies in
    // both. Faded one by one they would add up there to about 191 of red; faded as one picture
    // they stay at 128.
    Pack::place(pair, "", Pack::rect(100, 100, color(1, 0, 0)), 50, 0);
    pack::Placement& placed = Pack::place(p.root(), "", pack::InstanceRef{"pair"}, 20, 20);
    placed.keys.front().at.alpha = 0.5;
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    EXPECT_PRED3(near, canvas.at(40, 60), Rgb({128, 0, 0}), 2);
    EXPECT_PRED3(near, canvas.at(100, 60), Rgb({128, 0, 0}), 2) << "the overlap";
}

// The offscreen surface of a translucent clip is cut to what the clip draws; what
// passes the boxes of its art (half a stroke, a paragraph taller than its box) is kept.
TEST(TreeDrawing, TranslucentClipKeepsWhatPassesItsBoxes) {
    pack::ShapeArt frame;
    frame.w = 100;
    frame.h = 40;
    // A stroke of 10 is centred on the edge, so 5 units of it lie outside the box of 100 x 40.
    frame.stroke = color(1, 1, 1);
    frame.strokeWidth = 10;
    // Builds pack, stage and renderer anew for each opacity, so the two results differ in nothing
    // else and the opaque one can serve as the measure.
    const auto inkAt = [&](double alpha) {
        Pack p;
        pack::Symbol& pair = p.symbol("pair");
        Pack::place(pair, "", frame, 0, 0);
        Pack::place(pair, "", text("كلمات كثيرة لا تتسع لها العلبة فتخرج منها", 100, 20, 20), 0, 60);
        pack::Placement& placed = Pack::place(p.root(), "", pack::InstanceRef{"pair"}, 100, 100);
        placed.keys.front().at.alpha = alpha;
        // Turned, the clip no longer lines up with the pixel grid, so a surface cut to its
        // unturned box would lose the corners.
        placed.keys.front().at.rotation = 10;
        const display::Stage stage(p.set);
        render::Renderer renderer(p.set);
        return draw(stage, renderer).ink(black);
    };
    const auto opaque = inkAt(1);
    const auto faded = inkAt(0.5);
    ASSERT_TRUE(opaque);
    ASSERT_TRUE(faded);
    // The two boxes together are 100 x 80, about 96 high when turned by 10 degrees, so more than
    // 100 means that ink really passes them and that the comparison below tests something.
    EXPECT_GT(opaque->height(), 100) << "the paragraph runs well past its box";
    // Within a pixel: the faintest edge pixels fade below what counts as ink.
    EXPECT_NEAR(faded->left, opaque->left, 1);
    EXPECT_NEAR(faded->top, opaque->top, 1);
    EXPECT_NEAR(faded->right, opaque->right, 1);
    EXPECT_NEAR(faded->bottom, opaque->bottom, 1);
}

TEST(TreeDrawing, OpacityMultipliesDownTheTree) {
    Pack p;
    pack::Symbol& inner = p.symbol("inner");
    pack::Placement& leaf = Pack::place(inner, "", Pack::rect(50, 50, color(1, 1, 1)), 0, 0);
    leaf.keys.front().at.alpha = 0.5;
    pack::Placement& outer = Pack::place(p.root(), "", pack::InstanceRef{"inner"}, 10, 10);
    outer.keys.front().at.alpha = 0.5;
    const display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    const Canvas canvas = draw(stage, renderer);
    // Half of a half leaves a quarter: 255 x 0.25 is about 64. Applying only one of the two
    // opacities would give 128.
    EXPECT_PRED3(near, canvas.at(30, 30), Rgb({64, 64, 64}), 2);
}

TEST(TreeDrawing, LabelShowsOnlyOnItsFrames) {
    Pack p;
    p.root().frames = 3;
    p.root().stops = {1};
    display::Stage stage(p.set);
    render::Renderer renderer(p.set);
    // The labels differ only in their height on the stage and their frames. The last frame is
    // included: (2, 3) shows on frames 2 and 3, (1, 1) on frame 1 alone.
    const auto label = [](int first, int last, double y) {
        display::TextLabel l;
        l.text = "Score 100";
        l.x = 20;
        l.y = y;
        l.w = 300;
        l.h = 40;
        l.style.family = "DejaVu Sans";
        l.style.size = 24;
        l.style.color = color(1, 1, 1);
        l.firstFrame = first;
        l.lastFrame = last;
        return l;
    };
    stage.root().addLabel(label(2, 3, 20));   // upper box
    stage.root().addLabel(label(1, 1, 120));  // lower box
    stage.root().labelsComplete();
    // The same boxes as the labels', with right and bottom as 20 + 300 and y + 40. The gap of 60
    // between them keeps the ink of one label from being counted for the other.
    const Box upper{20, 20, 320, 60};
    const Box lower{20, 120, 320, 160};
    struct Case {
        int frame;
        bool upperShown, lowerShown;
    } cases[] = {{1, false, true}, {2, true, false}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        stage.root().holdAt(c.frame);
        const Canvas canvas = draw(stage, renderer);
        EXPECT_EQ(canvas.ink(black, upper).has_value(), c.upperShown);
        EXPECT_EQ(canvas.ink(black, lower).has_value(), c.lowerShown);
        // The two regions say nothing about the rest of the canvas, so the ink of the whole of it
        // is measured as well.
        const auto all = canvas.ink(black);
        ASSERT_TRUE(all);
        // Exactly one label is shown on each frame of the table, so one side of the condition
        // applies, and all ink must lie between the top and bottom of that label's box.
        EXPECT_TRUE((c.upperShown && all->top >= upper.top && all->bottom <= upper.bottom) ||
                    (c.lowerShown && all->top >= lower.top && all->bottom <= lower.bottom))
            << "ink " << *all << " stays in the shown label's box";
    }
}

}  // namespace
}  // namespace sullam::rendertest
