// Clicks: which control takes them, which handler runs, and how long a binding lasts.

#include "display/Stage.h"
#include "tests/display/TestPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sullam::display {
namespace {

using testing::TestPack;

// A root of three frames; frame 1 holds a 100x50 button `ok` at (10, 10).
struct OneButton : ::testing::Test {
    // The button covers x 10 to 110 and y 10 to 60, so the tests' clicks at (20, 20) land on it on
    // frames 1 and 2.
    OneButton() {
        pack.button("okButton", 100, 50);
        pack::Symbol& root = pack.symbol("root", 3);
        root.stops = {1, 2, 3};
        TestPack::instance(root, "ok", "okButton", 1, 2, 10, 10);
        stage = std::make_unique<Stage>(pack.set);
    }
    // Looks the clip up anew on each call and dereferences it unchecked, so it may be used only
    // while the root is on frame 1 or 2.
    Clip& ok() { return *stage->root().find("ok"); }
    TestPack pack;
    // Declared after `pack` so that it is destroyed first, before the symbols it was built from.
    std::unique_ptr<Stage> stage;
};

TEST_F(OneButton, ABindingMadeBySetUpIsDroppedWhenItsClipLeavesTheFrame) {
    int clicks = 0;
    stage->root().onFrame(1, [&](Clip& root) { root.find("ok")->bindClick(BindingOwner::frameOf(root), [&] { ++clicks; }); });
    // The stage was built before the set-up was registered; holding frame 1 again runs it and
    // makes the binding.
    stage->root().holdAt(1);
    ASSERT_TRUE(ok().isBound());

    stage->click({20, 20});
    EXPECT_EQ(clicks, 1);

    stage->root().holdAt(2);  // `ok` spans frames 1-2: the same object, without its binding
    EXPECT_FALSE(ok().isBound());
    stage->click({20, 20});
    EXPECT_EQ(clicks, 1);
}

// Set-ups run again whenever a screen is entered again, so handlers must not pile up on a control
// that stays.
TEST_F(OneButton, BindingTheSameHandlerAgainStillRunsItOncePerClick) {
    int clicks = 0;
    auto handler = [&] { ++clicks; };
    ok().bindClick(BindingOwner::lifeOf(stage->root()), handler);
    ok().bindClick(BindingOwner::lifeOf(stage->root()), handler);
    stage->click({20, 20});
    EXPECT_EQ(clicks, 1);
}

// The set-up for frame 2 runs inside the first handler and replaces the binding while the click is
// still being delivered. If the click looked up its handler again afterwards, one press would act
// on two screens.
TEST_F(OneButton, ABindingMadeDuringAClickDoesNotAnswerThatClick) {
    std::vector<std::string> log;
    stage->root().onFrame(2, [&](Clip& root) {
        root.find("ok")->bindClick(BindingOwner::frameOf(root), [&] { log.push_back("second"); });
    });
    ok().bindClick(BindingOwner::lifeOf(stage->root()), [&] {
        log.push_back("first");
        stage->root().holdAt(2);  // its set-up binds `ok` anew
    });

    stage->click({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Only "second" is added, which shows that the new binding took the place of the old one
    // although their owners differ.
    stage->click({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(OneButton, AHandlerMayDestroyTheControlThatWasClicked) {
    bool ran = false;
    ok().bindClick(BindingOwner::lifeOf(stage->root()), [&] {
        // This removes the clip whose handler is running. The write to `ran` after it needs the
        // handler's captures to be still alive, so the click must not depend on the clip's own
        // copy of the handler.
        stage->root().holdAt(3);  // `ok` does not exist on frame 3
        ran = true;
    });
    stage->click({20, 20});
    EXPECT_TRUE(ran);
    EXPECT_EQ(stage->root().find("ok"), nullptr);
    // A null result means that no control took the click.
    EXPECT_EQ(stage->click({20, 20}), nullptr);
}

TEST_F(OneButton, AHiddenControlTakesNoClick) {
    int clicks = 0;
    ok().bindClick(BindingOwner::lifeOf(stage->root()), [&] { ++clicks; });
    ok().setVisible(false);
    EXPECT_EQ(stage->click({20, 20}), nullptr);
    EXPECT_EQ(clicks, 0);
    // A hidden control has no point at which it could be clicked, so the search gives nothing
    // rather than a place in its box.
    EXPECT_FALSE(stage->pointInside(ok()).has_value());
    // The binding survives hiding: the click counts again without a new `bindClick`.
    ok().setVisible(true);
    stage->click({20, 20});
    EXPECT_EQ(clicks, 1);
}

TEST_F(OneButton, TheHandCursorShowsOnlyOverAControlThatHasIt) {
    // Being a control is not enough for the hand cursor; it has to be switched on.
    EXPECT_FALSE(stage->handCursorAt({20, 20}));
    ok().setHandCursor(true);
    EXPECT_TRUE(stage->handCursorAt({20, 20}));
    EXPECT_FALSE(stage->handCursorAt({200, 200}));
}

// Layers for hit-testing: which control takes a click at a point, back to front.
struct Layers : ::testing::Test {
    Layers() {
        pack.button("wide", 200, 100);
        // A circle of radius 50, placed below with its centre at (300, 200). The point (253, 153)
        // lies 47 left of and 47 above the centre, about 66 away, so it is inside the box but
        // outside the circle.
        pack::Symbol& ring = pack.symbol("ring", 1, true);
        pack::ShapeArt circle;
        circle.kind = pack::ShapeArt::Kind::Ellipse;
        circle.w = 100;
        circle.h = 100;
        TestPack::place(ring, "", 1, 1, 0, 0, circle);
        pack::Symbol& overlay = pack.symbol("overlay", 1);  // a panel of art: not a control
        TestPack::rect(overlay, "", 1, 1, 0, 0, 400, 300);
        pack::Symbol& panel = pack.symbol("panel", 1);
        TestPack::rect(panel, "", 1, 1, 0, 0, 100, 100);
        TestPack::instance(panel, "close", "wide", 1, 1, 0, 0);

        // Later instances lie in front. The overlay therefore covers `under` completely, while
        // `round` and `panel` stand before the overlay.
        pack::Symbol& root = pack.symbol("root", 1);
        TestPack::instance(root, "under", "wide", 1, 1, 0, 0);
        TestPack::instance(root, "art", "overlay", 1, 1, 0, 0);
        TestPack::instance(root, "round", "ring", 1, 1, 250, 150);
        TestPack::instance(root, "panel", "panel", 1, 1, 0, 150);
        stage = std::make_unique<Stage>(pack.set);
    }
    // Names the control at a point, with "-" for none, so that a failed comparison prints
    // something readable.
    std::string hit(Point p) {
        const Clip* c = stage->controlAt(p);
        return c ? c->instanceName() : "-";
    }
    TestPack pack;
    std::unique_ptr<Stage> stage;
};

TEST_F(Layers, ArtAndPanelsLetClicksPassToTheControlsBelow) {
    struct Case {
        const char* name;
        Point at;
        const char* control;
    } cases[] = {
        {"a button under an overlay of art still takes its click", {50, 50}, "under"},
        {"a point with no control under it goes nowhere", {390, 20}, "-"},
        {"the centre of a round button", {300, 200}, "round"},
        {"the corner of a round button's box is not the button", {253, 153}, "-"},
        {"a control inside a panel above takes the click", {50, 200}, "close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hit(c.at), c.control);
    }
}

// `close` itself stays visible; hiding its parent is what takes it out. No other control lies at
// (50, 200), as `under` ends at y = 100.
TEST_F(Layers, AHiddenPanelHidesTheControlsInside) {
    stage->root().find("panel")->setVisible(false);
    EXPECT_EQ(hit({50, 200}), "-");
}

// The top control decides where a click goes, whether or not it has a handler; a click never falls
// through to a bound control beneath.
TEST_F(Layers, AnUnboundControlOnTopStillTakesTheClick) {
    int under = 0;
    pack::Symbol& root = pack.set.symbols["root"];
    TestPack::instance(root, "lid", "wide", 1, 1, 0, 0);  // above `under`, unbound
    // The fixture's stage was built before `lid` was added, so a new one is made from the extended
    // pack.
    stage = std::make_unique<Stage>(pack.set);
    stage->root().find("under")->bindClick(BindingOwner::lifeOf(stage->root()), [&] { ++under; });
    EXPECT_EQ(hit({50, 50}), "lid");
    stage->click({50, 50});
    EXPECT_EQ(under, 0);
}

TEST_F(Layers, PointInsideFindsWhereAPartlyCoveredControlIsOnTop) {
    pack::Symbol& root = pack.set.symbols["root"];
    TestPack::instance(root, "lid", "wide", 1, 1, 0, 0);
    TestPack::instance(root, "half", "wide", 1, 1, 100, 0);  // covers the right half of `lid`
    stage = std::make_unique<Stage>(pack.set);
    const auto point = stage->pointInside(*stage->root().find("lid"));
    ASSERT_TRUE(point.has_value());
    // `lid` spans x 0 to 200 and `half` covers it from 100 on, so only points left of 100 still
    // belong to `lid`.
    EXPECT_LT(point->x, 100);
    EXPECT_EQ(hit(*point), "lid");
    // `under` has exactly the box of `lid`, which leaves it no free point.
    EXPECT_FALSE(stage->pointInside(*stage->root().find("under")).has_value())
        << "wholly covered by `lid`";
}

TEST(Transforms, ClicksFollowMovedScaledAndRotatedControls) {
    TestPack pack;
    pack.button("square", 10, 10);
    pack::Symbol& root = pack.symbol("root", 1);
    TestPack::instance(root, "sq", "square", 1, 1, 100, 100);
    TestPack::instance(root, "turned", "square", 1, 1, 300, 100);
    // Children keep the order in which they were added: index 0 is `sq` and 1 is `turned`. The
    // keys are changed before the stage is built from them.
    root.children[0].keys[0].at.scaleX = 4;  // 40 x 20 from (100, 100)
    root.children[0].keys[0].at.scaleY = 2;
    // With y pointing down, a quarter turn clockwise takes (x, y) to (-y, x), so the box spans x
    // 290 to 300 and y 100 to 110.
    root.children[1].keys[0].at.rotation = 90;  // the box now lies left of its origin
    Stage stage(pack.set);

    struct Case {
        const char* name;
        Point at;
        const char* control;
    } cases[] = {
        {"inside the scaled box", {135, 115}, "sq"},
        {"past its unscaled width but inside the scaled one", {125, 105}, "sq"},
        {"below the scaled box", {135, 125}, "-"},
        {"left of a control turned a quarter clockwise", {295, 105}, "turned"},
        {"right of it, where the unturned box would be", {305, 105}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Clip* hit = stage.controlAt(c.at);
        EXPECT_EQ(hit ? hit->instanceName() : "-", c.control);
    }
}

}  // namespace
}  // namespace sullam::display

namespace sullam::display {
namespace {

TEST(HandCursor, InstancesOfASymbolThatAsksForItStartWithTheHand) {
    testing::TestPack pack;
    pack.button("plain", 10, 10);
    // The flag is set on the symbol, and no clip here calls `setHandCursor`, so the hand at (55,
    // 5) can come only from the symbol.
    pack.button("pointer", 10, 10).handCursor = true;
    pack::Symbol& root = pack.symbol("root", 1);
    testing::TestPack::instance(root, "a", "plain", 1, 1, 0, 0);
    testing::TestPack::instance(root, "b", "pointer", 1, 1, 50, 0);
    Stage stage(pack.set);
    EXPECT_FALSE(stage.handCursorAt({5, 5}));
    EXPECT_TRUE(stage.handCursorAt({55, 5}));
}

}  // namespace
}  // namespace sullam::display
