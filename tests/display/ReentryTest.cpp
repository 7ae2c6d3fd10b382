// The program's code running inside a frame change: set-ups that hold their own
// frame, hooks and set-ups that move the parent, attached clips entered once, hook
// handles, weak references and the owners of bindings.

#include "display/Stage.h"
#include "tests/display/TestPack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sullam::display {
namespace {

using testing::TestPack;

class CountingSounds : public SoundSink {
public:
    void play(const pack::Sound& sound) override { played.push_back(sound.name); }
    std::vector<std::string> played;
};

// The names of a clip's children, back to front.
std::vector<std::string> childNames(const Clip& clip) {
    std::vector<std::string> names;
    for (const auto& child : clip.children()) {
        names.push_back(child->instanceName());
    }
    return names;
}

TEST(SetUps, HoldingOrPlayingTheirOwnFrameStopsOrPlaysWithoutEnteringItAgain) {
    TestPack pack;
    pack.symbol("root", 8);
    Stage stage(pack.set);
    int holds = 0, plays = 0;
    stage.root().onFrame(5, [&](Clip& clip) {
        ++holds;
        clip.holdAt(5);
    });
    stage.root().onFrame(6, [&](Clip& clip) {
        ++plays;
        clip.playFrom(6);
    });

    stage.root().playFrom(5);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(stage.root().currentFrame(), 5);
    EXPECT_FALSE(stage.root().isPlaying());

    stage.root().holdAt(6);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(stage.root().isPlaying());
    stage.tick();
    EXPECT_EQ(stage.root().currentFrame(), 7);

    // Outside its set-up, holding the frame shown enters it again and so runs its set-up.
    stage.root().holdAt(5);
    stage.root().holdAt(5);
    EXPECT_EQ(holds, 3);
}

TEST(Attaching, EntersTheFirstFrameOnceWhenTheCallerDoes) {
    TestPack pack;
    pack.symbol("root", 1);
    pack::Symbol& hosted = pack.symbol("hosted", 3);
    hosted.sounds.push_back({1, "chime", {}});
    pack.set.sounds["chime"].name = "chime";
    CountingSounds sounds;
    Stage stage(pack.set, &sounds);

    Clip& quiz = stage.root().attach(hosted, "quiz");
    EXPECT_EQ(quiz.currentFrame(), 0) << "nothing entered before the set-ups are registered";
    int setUps = 0;
    quiz.onFrame(1, [&](Clip&) { ++setUps; });
    quiz.holdAt(1);

    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"chime"}));
}

// A parent whose frame 2 holds `bar` (1-2) and `a` (2 only) and whose frame 3 holds
// `b` (3 only); the program moves the parent to frame 3 while frame 2 is entered.
class MovedWhileEntering : public ::testing::Test {
protected:
    MovedWhileEntering() {
        pack::Symbol& bar = pack.symbol("bar", 2);
        TestPack::rect(bar, "fill", 1, 2, 0, 0, 5, 5);
        pack::Symbol& panel = pack.symbol("panel", 3);
        panel.stops = {1, 2, 3};
        TestPack::instance(panel, "first", "bar", 2, 2);
        TestPack::rect(panel, "a", 2, 2, 0, 0, 5, 5);
        TestPack::rect(panel, "b", 3, 3, 0, 0, 5, 5);
        pack::Symbol& root = pack.symbol("root", 1);
        TestPack::instance(root, "panel", "panel", 1, 1);
    }

    // The panel's children are those of frame 3 alone, each once, all alive.
    void expectOnFrame3(Stage& stage) {
        Clip* panel = stage.root().find("panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->currentFrame(), 3);
        EXPECT_EQ(childNames(*panel), (std::vector<std::string>{"b"}));
    }

    TestPack pack;
};

TEST_F(MovedWhileEntering, ByACreationHookOfANewChild) {
    Stage stage(pack.set);
    const CreationHookHandle hook = stage.onCreate("bar", [&](Clip& bar) { bar.parent()->holdAt(3); });
    stage.root().find("panel")->holdAt(2);
    expectOnFrame3(stage);
}

TEST_F(MovedWhileEntering, ByTheSetUpOfANewChildsFirstFrame) {
    Stage stage(pack.set);
    const CreationHookHandle hook = stage.onCreate("bar", [&](Clip& bar) {
        bar.onFrame(1, [](Clip& self) { self.parent()->holdAt(3); });
    });
    stage.root().find("panel")->holdAt(2);
    expectOnFrame3(stage);
}

TEST_F(MovedWhileEntering, TheAbandonedFramesSetUpDoesNotRun) {
    Stage stage(pack.set);
    Clip& panel = *stage.root().find("panel");
    std::vector<int> setUps;
    panel.onFrame(2, [&](Clip&) { setUps.push_back(2); });
    panel.onFrame(3, [&](Clip&) { setUps.push_back(3); });
    const CreationHookHandle hook = stage.onCreate("bar", [&](Clip& bar) { bar.parent()->holdAt(3); });
    panel.holdAt(2);
    EXPECT_EQ(setUps, (std::vector<int>{3}));
    expectOnFrame3(stage);
}

TEST(CreationHooks, LastAsLongAsTheirHandle) {
    TestPack pack;
    pack.symbol("bar", 1);
    pack::Symbol& root = pack.symbol("root", 3);
    root.stops = {1, 2, 3};
    TestPack::instance(root, "poll", "bar", 2, 2);
    Stage stage(pack.set);
    int runs = 0;
    {
        const CreationHookHandle hook = stage.onCreate("bar", [&](Clip&) { ++runs; });
        stage.root().holdAt(2);
        EXPECT_EQ(runs, 1);
        stage.root().holdAt(1);
    }
    stage.root().holdAt(2);
    EXPECT_EQ(runs, 1) << "the hook went with its handle";
}

TEST(ClipRefs, ReportADestroyedClipInsteadOfDangling) {
    TestPack pack;
    pack::Symbol& root = pack.symbol("root", 2);
    root.stops = {1, 2};
    TestPack::rect(root, "only1", 1, 1, 0, 0, 5, 5);
    Stage stage(pack.set);
    const ClipRef ref(*stage.root().find("only1"));
    EXPECT_TRUE(ref);
    stage.root().holdAt(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

// A control `ok` on both frames of the root, and an attached clip `quiz` of 3 frames.
class BindingOwners : public ::testing::Test {
protected:
    BindingOwners() {
        pack.button("okButton", 20, 20);
        pack::Symbol& root = pack.symbol("root", 2);
        root.stops = {1, 2};
        TestPack::instance(root, "ok", "okButton", 1, 2, 10, 10);
        pack.symbol("hosted", 3);
        stage = std::make_unique<Stage>(pack.set);
        quiz = &stage->root().attach(*pack.set.symbol("hosted"), "quiz");
        quiz->holdAt(1);
    }
    Clip& ok() { return *stage->root().find("ok"); }

    TestPack pack;
    std::unique_ptr<Stage> stage;
    Clip* quiz = nullptr;
};

TEST_F(BindingOwners, ABindingForAClipsLifeGoesWithThatClipAndNotBefore) {
    ok().bindClick(BindingOwner::lifeOf(*quiz), [] {});
    quiz->holdAt(2);
    stage->root().holdAt(2);
    EXPECT_TRUE(ok().isBound()) << "frame changes do not end a binding for a clip's life";

    stage->root().detach(*quiz);
    EXPECT_FALSE(ok().isBound());
}

TEST_F(BindingOwners, ABindingForAFrameGoesWhenThatFrameIsLeftWhoeverMadeIt) {
    // Bound from outside any set-up, yet owned by the quiz's frame 1.
    ok().bindClick(BindingOwner::frameOf(*quiz), [] {});
    stage->root().holdAt(2);
    EXPECT_TRUE(ok().isBound());
    quiz->holdAt(2);
    EXPECT_FALSE(ok().isBound());
}

}  // namespace
}  // namespace sullam::display
