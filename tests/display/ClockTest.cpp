// The display clock: playing, looping, stopping, and tweened transforms.

#include "display/Stage.h"
#include "tests/display/TestPack.h"

#include <gtest/gtest.h>

namespace sullam::display {
namespace {

using testing::TestPack;

// Drives the clock by calling Stage::tick directly, so no test waits for real time. A tick moves
// playing clips on by one frame, and the frame entered may create or move other clips, which then
// go on from there only at the next tick. Stage::animating tells whether ticks are still needed,
// and the revision whether something drawn has changed. Here the clip is already on frame 1 when
// the first tick comes, so four ticks show 2, 3, 1, 2.
TEST(Clock, APlayingClipMovesOneFramePerTickAndLoopsAfterItsLast) {
    TestPack pack;
    pack.symbol("spin", 3);
    pack::Symbol& root = pack.symbol("root", 1);
    TestPack::instance(root, "spin", "spin", 1, 1);
    Stage stage(pack.set);
    Clip& spin = *stage.root().find("spin");

    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        stage.tick();
        frames.push_back(spin.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_TRUE(stage.animating());
}

TEST(Clock, AStopFrameHoldsTheClipAndTheClockComesToRest) {
    TestPack pack;
    pack::Symbol& bar = pack.symbol("bar", 5);
    bar.stops = {4};
    pack::Symbol& root = pack.symbol("root", 1);
    TestPack::instance(root, "bar", "bar", 1, 1);
    Stage stage(pack.set);
    Clip& clip = *stage.root().find("bar");

    // Three ticks take the clip from frame 1 to its stop at 4; the other seven must leave it
    // there.
    for (int i = 0; i < 10; ++i) {
        stage.tick();
    }
    EXPECT_EQ(clip.currentFrame(), 4);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_FALSE(stage.animating()) << "single-frame clips and stopped clips need no clock";
    clip.playFrom(5);
    EXPECT_TRUE(stage.animating());
    stage.tick();
    EXPECT_EQ(clip.currentFrame(), 1) << "played from its last frame, it goes on from frame 1";
}

TEST(Clock, AClipCreatedDuringATickStartsOnItsFirstFrame) {
    TestPack pack;
    pack.symbol("anim", 10);
    pack::Symbol& root = pack.symbol("root", 2);
    root.stops = {2};
    TestPack::instance(root, "late", "anim", 2, 2);
    Stage stage(pack.set);
    stage.tick();  // root plays into frame 2, which creates `late`
    Clip* late = stage.root().find("late");
    ASSERT_NE(late, nullptr);
    // Were the new clip also advanced by the tick that created it, it would already be on frame 2.
    EXPECT_EQ(late->currentFrame(), 1);
    stage.tick();
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST(Clock, AClipThatASetUpMovesDuringATickMovesOnFromThereNextTick) {
    TestPack pack;
    pack.symbol("spin", 5);
    pack::Symbol& root = pack.symbol("root", 2);
    root.stops = {2};
    TestPack::instance(root, "spin", "spin", 1, 2);
    Stage stage(pack.set);
    Clip& spin = *stage.root().find("spin");
    spin.playFrom(3);  // playing when the tick begins
    // The set-up moves `spin` in the middle of a tick that began with it playing on frame 3. If
    // that tick still advanced it afterwards, the check would find frame 2 instead of 1.
    stage.root().onFrame(2, [](Clip& r) { r.find("spin")->playFrom(1); });

    stage.tick();  // the root plays into frame 2, whose set-up restarts `spin`
    EXPECT_EQ(spin.currentFrame(), 1);
    stage.tick();
    EXPECT_EQ(spin.currentFrame(), 2);
}

TEST(Clock, TransformsAreInterpolatedBetweenKeyframes) {
    TestPack pack;
    pack::Symbol& root = pack.symbol("root", 11);
    TestPack::rect(root, "box", 1, 11, 0, 0, 1, 1);
    pack::Keyframe end;
    end.frame = 11;
    end.at.x = 100;
    end.at.alpha = 0;
    // The box is the root's only child, hence index 0. Frame 6 is 5 of the 10 steps from frame 1
    // to 11, so x is halfway from 0 to 100, at 50, and alpha halfway from 1 to 0, at 0.5.
    root.children[0].keys.push_back(end);
    Stage stage(pack.set);
    Clip& box = *stage.root().find("box");

    stage.root().holdAt(6);
    EXPECT_DOUBLE_EQ(box.localTransform().x, 50);
    EXPECT_DOUBLE_EQ(box.localTransform().alpha, 0.5);
    stage.root().holdAt(11);
    EXPECT_DOUBLE_EQ(box.localTransform().x, 100);
    EXPECT_EQ(stage.worldTransform(box).apply({0, 0}).x, 100);
}

TEST(Clock, EveryChangeThatIsDrawnMovesTheRevision) {
    TestPack pack;
    pack.button("b", 10, 10);
    pack::Symbol& root = pack.symbol("root", 2);
    root.stops = {1, 2};
    TestPack::instance(root, "b", "b", 1, 2);
    Stage stage(pack.set);
    // The button spans both frames, so it is kept by holdAt(2) and this reference stays valid for
    // the later changes.
    Clip& b = *stage.root().find("b");

    auto changes = [&](auto&& change) {
        const auto before = stage.revision();
        change();
        return stage.revision() != before;
    };
    EXPECT_TRUE(changes([&] { stage.root().holdAt(2); }));
    EXPECT_TRUE(changes([&] { b.setVisible(false); }));
    EXPECT_FALSE(changes([&] { b.setVisible(false); })) << "no change, nothing to redraw";
    EXPECT_FALSE(changes([&] { stage.tick(); })) << "nothing plays";
}

}  // namespace
}  // namespace sullam::display
