// Entering frames: what is placed, kept, created and destroyed, and in which order
// the content's actions and the program's set-ups run.

#include "display/Stage.h"
#include "tests/display/TestPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sullam::display {
namespace {

using testing::TestPack;

// Builds small content sets with TestPack, puts a Stage over them and moves its clips between
// frames with holdAt, playFrom and tick, then checks which children exist and what the callbacks
// recorded. RecordingSounds appends to a log owned by the test, the same vector a set-up writes
// to, so one list shows the order across both. It keeps only a reference, so the log must outlive
// it. The content is complete before the Stage is built over it, and set-ups and creation hooks
// are registered before the frame change they are to observe.
class RecordingSounds : public SoundSink {
public:
    explicit RecordingSounds(std::vector<std::string>& log) : log_(log) {}
    void play(const pack::Sound& sound) override { log_.push_back("sound " + sound.name); }

private:
    std::vector<std::string>& log_;
};

TEST(ClipFrames, EnteringAFramePlacesItsObjectsThenRunsActionsThenTheSetUp) {
    TestPack pack;
    pack::Symbol& root = pack.symbol("root", 3);
    // The stop sits on the very frame that playFrom(2) asks to play from. The set-up must already
    // see the clip stopped, which shows that the stop takes effect before the set-up runs.
    root.stops = {2};
    root.sounds.push_back({2, "chime", {}});
    // The cue above refers to the sound by its key, while the log records the name field, so the
    // entry needs its name filled in as well.
    pack.set.sounds["chime"].name = "chime";
    TestPack::rect(root, "title", 2, 2, 0, 0, 10, 10);

    std::vector<std::string> log;
    RecordingSounds sounds(log);
    Stage stage(pack.set, &sounds);
    stage.root().onFrame(2, [&](Clip& clip) {
        log.push_back(std::string("setup sees title: ") + (clip.find("title") ? "yes" : "no"));
        log.push_back(std::string("setup sees playing: ") + (clip.isPlaying() ? "yes" : "no"));
    });

    stage.root().playFrom(2);

    const std::vector<std::string> expected{"sound chime", "setup sees title: yes",
                                            "setup sees playing: no"};
    EXPECT_EQ(log, expected);
}

TEST(ClipFrames, SetUpRunsHoweverTheFrameIsEntered) {
    TestPack pack;
    pack.symbol("root", 3);
    Stage stage(pack.set);
    int runs = 0;
    stage.root().onFrame(2, [&](Clip&) { ++runs; });

    stage.root().holdAt(2);
    EXPECT_EQ(runs, 1) << "holdAt";
    // Entering frame 1 leaves the count at 1, since the set-up belongs to frame 2. It also sets
    // the held clip playing again, without which the tick would not move it.
    stage.root().playFrom(1);
    stage.tick();  // plays into frame 2
    EXPECT_EQ(stage.root().currentFrame(), 2);
    EXPECT_EQ(runs, 2) << "playing into it";
    stage.root().holdAt(2);
    EXPECT_EQ(runs, 3) << "holding the frame shown enters it again";
}

TEST(ClipFrames, AChildSpanningBothFramesIsKeptWithItsState) {
    TestPack pack;
    pack.symbol("anim", 5);
    pack::Symbol& root = pack.symbol("root", 3);
    // One placement covers frames 1 to 3, so the root has the same placement on the frame it
    // leaves and on the one it enters.
    TestPack::instance(root, "aid", "anim", 1, 3);
    Stage stage(pack.set);

    Clip* aid = stage.root().find("aid");
    ASSERT_NE(aid, nullptr);
    // Frame 4 is one that a newly created child would not be on, so a child rebuilt under the same
    // name would show up as a difference.
    aid->holdAt(4);
    aid->setVisible(false);
    aid->setHandCursor(true);
    // The id is compared rather than the pointer, because a new clip could be allocated at the
    // address of a destroyed one.
    const ClipId id = aid->id();

    stage.root().holdAt(3);

    Clip* after = stage.root().find("aid");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->id(), id);
    EXPECT_EQ(after->currentFrame(), 4);
    EXPECT_FALSE(after->isVisible());
    EXPECT_TRUE(after->hasHandCursor());
}

TEST(ClipFrames, ChildrenOfOtherPlacementsAreReplacedAndLeavingOnesDestroyed) {
    TestPack pack;
    pack.symbol("anim", 5);
    pack::Symbol& root = pack.symbol("root", 3);
    // Both placements share a name and a symbol and differ only in their frames. What decides
    // whether a child is kept is therefore the placement, not the name.
    TestPack::instance(root, "question", "anim", 1, 1);
    TestPack::instance(root, "question", "anim", 2, 2);  // the next screen's own object
    TestPack::instance(root, "only1", "anim", 1, 1);
    Stage stage(pack.set);

    Clip* first = stage.root().find("question");
    ASSERT_NE(first, nullptr);
    first->holdAt(3);
    // Copied while the clip is alive: after holdAt(2) the pointer `first` dangles, and only the id
    // may still be used.
    const ClipId firstId = first->id();

    stage.root().holdAt(2);

    Clip* second = stage.root().find("question");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), firstId);
    EXPECT_EQ(stage.byId(firstId), nullptr) << "the old object is destroyed";
    EXPECT_EQ(second->currentFrame(), 1) << "created fresh, from its first frame";
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(stage.root().find("only1"), nullptr);
}

TEST(ClipFrames, ChildrenStayInPlacementOrderAcrossFrameChanges) {
    TestPack pack;
    pack::Symbol& root = pack.symbol("root", 3);
    TestPack::rect(root, "back", 1, 3, 0, 0, 1, 1);
    // Placed second but created last, when frame 2 is entered. Appending new children to the end
    // of the list would give back, front, middle and fail the second check.
    TestPack::rect(root, "middle", 2, 2, 0, 0, 1, 1);
    TestPack::rect(root, "front", 1, 3, 0, 0, 1, 1);
    Stage stage(pack.set);

    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& child : stage.root().children()) {
            out.push_back(child->instanceName());
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "front"}));
    stage.root().holdAt(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "middle", "front"}));
    stage.root().holdAt(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "front"}));
}

TEST(ClipFrames, FindLooksThroughUnnamedContainersOnly) {
    TestPack pack;
    pack::Symbol& group = pack.symbol("group", 1);
    TestPack::rect(group, "inner", 1, 1, 0, 0, 1, 1);
    pack::Symbol& root = pack.symbol("root", 1);
    // The same group is placed twice, once without a name and once as `panel`, so each holds a
    // child called `inner` and the search has two candidates.
    TestPack::instance(root, "", "group", 1, 1);
    TestPack::instance(root, "panel", "group", 1, 1);
    Stage stage(pack.set);

    Clip* inner = stage.root().find("inner");
    ASSERT_NE(inner, nullptr);
    // Had the search gone into the named container, the parent's name would be `panel` instead of
    // empty.
    EXPECT_TRUE(inner->parent()->instanceName().empty()) << "found in the unnamed group";
    Clip* panel = stage.root().find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->find("inner"), nullptr) << "the panel's own part is found on the panel";
    EXPECT_EQ(stage.root().find("nothing"), nullptr);
}

TEST(ClipFrames, FramesOutsideTheTimelineAreClampedNotFatal) {
    TestPack pack;
    pack.symbol("root", 3);
    Stage stage(pack.set);
    stage.root().holdAt(99);
    EXPECT_EQ(stage.root().currentFrame(), 3);
    stage.root().holdAt(-4);
    EXPECT_EQ(stage.root().currentFrame(), 1);
}

TEST(ClipFrames, AttachedClipsStayOnTopAcrossFramesUntilDetached) {
    TestPack pack;
    pack::Symbol& hosted = pack.symbol("hosted", 2);
    TestPack::rect(hosted, "part", 1, 2, 0, 0, 1, 1);
    pack::Symbol& root = pack.symbol("root", 2);
    TestPack::rect(root, "page", 1, 2, 0, 0, 1, 1);
    Stage stage(pack.set);

    Clip& quiz = stage.root().attach(*pack.set.symbol("hosted"), "quiz");
    // Attaching enters no frame by itself. This call enters frame 1 and so creates `part`, which
    // the checks below need.
    quiz.holdAt(1);
    stage.root().holdAt(2);
    ASSERT_EQ(stage.root().children().size(), 2u);
    // Children run from back to front, so the last one is on top. `page` spans both frames and is
    // the only other child, hence the size of 2.
    EXPECT_EQ(stage.root().children().back().get(), &quiz);
    EXPECT_NE(quiz.find("part"), nullptr);

    // Taken before the detach, which destroys the quiz and its part; the reference `quiz` must not
    // be used afterwards.
    const ClipId partId = quiz.find("part")->id();
    stage.root().detach(quiz);
    EXPECT_EQ(stage.root().find("quiz"), nullptr);
    EXPECT_EQ(stage.byId(partId), nullptr) << "its children go with it";
}

}  // namespace
}  // namespace sullam::display

namespace sullam::display {
namespace {

TEST(CreationHooks, RunOnEveryNewInstanceBeforeItsFirstFrame) {
    testing::TestPack pack;
    pack::Symbol& bar = pack.symbol("bar", 3);
    testing::TestPack::rect(bar, "fill", 1, 3, 0, 0, 10, 10);
    pack::Symbol& root = pack.symbol("root", 3);
    root.stops = {1, 2, 3};
    testing::TestPack::instance(root, "poll", "bar", 2, 2);
    testing::TestPack::instance(root, "other", "bar", 3, 3);
    Stage stage(pack.set);

    std::vector<std::string> log;
    // The handle has to stay in scope for the whole test, because the hook ends with it. Frame 0
    // in the log means that no frame has been entered yet, so a set-up for frame 1 registered here
    // is still in time for the first entry.
    const CreationHookHandle hook = stage.onCreate("bar", [&](Clip& clip) {
        log.push_back("created " + clip.instanceName() + " on frame " + std::to_string(clip.currentFrame()));
        clip.onFrame(1, [&](Clip& c) {
            log.push_back("frame 1 of " + c.instanceName() + (c.find("fill") ? " with its fill" : ""));
        });
    });

    stage.root().holdAt(2);
    // `poll` is placed on frame 2 alone, so this step destroys it and the return to frame 2 has to
    // build a new instance.
    stage.root().holdAt(3);
    stage.root().holdAt(2);  // created again: the hook runs again
    const std::vector<std::string> expected{
        "created poll on frame 0",  "frame 1 of poll with its fill",
        "created other on frame 0", "frame 1 of other with its fill",
        "created poll on frame 0",  "frame 1 of poll with its fill",
    };
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace sullam::display

namespace sullam::display {
namespace {

// One quiz layout for every topic: an attached clip carries its topic, which chooses
// the children placed inside it and the words of its topic-relative texts.
TEST(TopicContext, ChoosesChildrenAndWordsForTheAttachedClipsTopic) {
    testing::TestPack pack;
    pack.symbol("root", 1);
    pack::Symbol& layout = pack.symbol("layout", 1);
    pack::Symbol& inner = pack.symbol("inner", 1);
    pack::TextArt question;
    question.topicField = "q1.question";
    // The text sits one level below the attached clip, so the topic has to reach nested children
    // too. The container is unnamed, which lets find on the quiz see `words`.
    testing::TestPack::place(inner, "words", 1, 1, 0, 0, question);
    testing::TestPack::instance(layout, "", "inner", 1, 1);
    // The filters are set on the placement that rect returns. For topic a, `onlyA` is placed and
    // `notA` is left out; for topic b it is the other way round.
    testing::TestPack::rect(layout, "onlyA", 1, 1, 0, 0, 1, 1).onlyTopics = {"a"};
    testing::TestPack::rect(layout, "notA", 1, 1, 0, 0, 1, 1).exceptTopics = {"a"};
    for (const std::string key : {"a", "b"}) {
        pack::TopicTexts& topic = pack.set.topics[key];
        topic.key = key;
        topic.questions.push_back({{}, 1, "question of " + key, {"1", "2", "3", "4"}, "friend"});
    }
    Stage stage(pack.set);

    struct Case {
        std::string topic;
        bool onlyA, notA;
    };
    for (const Case& c : {Case{"a", true, false}, Case{"b", false, true}}) {
        SCOPED_TRACE(c.topic);
        Clip& quiz = stage.root().attach(*pack.set.symbol("layout"), "quiz", c.topic);
        quiz.holdAt(1);
        EXPECT_EQ(quiz.find("onlyA") != nullptr, c.onlyA);
        EXPECT_EQ(quiz.find("notA") != nullptr, c.notA);
        ASSERT_NE(quiz.find("words"), nullptr);
        EXPECT_EQ(quiz.find("words")->text(), "question of " + c.topic);
        // Ends this topic's clip so that the next round attaches its own `quiz` to a root without
        // one.
        stage.root().detach(quiz);
    }
}

}  // namespace
}  // namespace sullam::display
