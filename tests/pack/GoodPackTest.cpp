// A good pack loads into the content the program reads: every value as written, the
// defaults where nothing is written, and the references resolved.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

namespace sullam::pack {
namespace {

using testing::PackDir;

// Writes and loads the good pack afresh for each test, which then only reads `content_`. A failed
// ASSERT in SetUp keeps the test body from running, so the tests can rely on loaded content.
class GoodPack : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeGoodPack(dir_);
        LoadResult result = dir_.load();
        // Compared as text and not just counted, so that a failure prints the loader's own
        // messages.
        ASSERT_EQ(formatErrors(result.errors), "");
        ASSERT_TRUE(result.content.has_value());
        content_ = std::move(*result.content);
    }

    // ASSERT cannot be used in a function that returns a value, so a missing symbol is recorded as
    // a failure and an empty one returned. The caller can go on without a null reference, and
    // `children.at(0)` on it throws instead of reading past the end.
    const Symbol& symbol(std::string_view name) const {
        const Symbol* found = content_.symbol(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : empty_;
    }

    // Kept for the whole test and not just for the loading, because the path checks compare with
    // files that must still be on disk.
    PackDir dir_;
    ContentSet content_;
    Symbol empty_;
};

// Channels run from 0 to 1 as a byte over 255, fractions that binary rounds, hence the small
// tolerance.
void expectColor(const Color& c, double r, double g, double b, double a) {
    EXPECT_NEAR(c.r, r, 1e-9);
    EXPECT_NEAR(c.g, g, 1e-9);
    EXPECT_NEAR(c.b, b, 1e-9);
    EXPECT_NEAR(c.a, a, 1e-9);
}

TEST_F(GoodPack, StageFontsAndSounds) {
    const StageSpec& stage = content_.stage;
    EXPECT_EQ(stage.title, "سُلَّم");
    EXPECT_EQ(stage.width, 800);
    EXPECT_EQ(stage.height, 600);
    EXPECT_EQ(stage.fps, 30);
    EXPECT_EQ(stage.root, "shell");
    expectColor(stage.background, 0x0b / 255.0, 0x1a / 255.0, 0x3a / 255.0, 1);

    // The first family is not installed: its fallback is what will be used.
    ASSERT_NE(content_.font("arabic"), nullptr);
    EXPECT_EQ(content_.font("arabic")->resolvedFamily, "Amiri");
    EXPECT_EQ(content_.font("latin")->resolvedFamily, "DejaVu Sans");
    // A name that the pack does not declare gives null, not a default font.
    EXPECT_EQ(content_.font("serif"), nullptr);

    const Sound* click = content_.sound("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->file, "sounds/click.wav");
    EXPECT_TRUE(click->path.is_absolute());
    // Asks whether both paths reach the same file, so a temporary folder that is itself reached
    // through a link does not upset the test.
    EXPECT_TRUE(std::filesystem::equivalent(click->path, dir_.path() / "sounds/click.wav"));
    EXPECT_EQ(click->pos.file, "pack.toml");
    // Counts the lines of pack.toml as writeGoodPack writes it; a line added there above this
    // sound moves the number.
    EXPECT_EQ(click->pos.line, 18);
}

TEST_F(GoodPack, TimelinesStopsAndSounds) {
    const Symbol& shell = symbol("shell");
    EXPECT_EQ(shell.frames, 4);
    EXPECT_FALSE(shell.button);
    EXPECT_EQ(shell.stops, (std::vector<int>{1, 3}));  // sorted, whatever order is written
    EXPECT_TRUE(shell.stopsAt(3));
    EXPECT_FALSE(shell.stopsAt(2));
    ASSERT_EQ(shell.sounds.size(), 1U);
    EXPECT_EQ(shell.sounds[0].frame, 2);
    EXPECT_EQ(shell.sounds[0].sound, "click");

    const Symbol& button = symbol("back_button");
    EXPECT_TRUE(button.button);
    EXPECT_FALSE(button.handCursor) << "only where the content asks for it";
    // The word is expanded on loading into the frames themselves, so stopsAt and other readers
    // need no special case for it.
    EXPECT_EQ(button.stops, (std::vector<int>{1, 2}));  // "all"
    EXPECT_EQ(button.pos.file, "symbols/buttons.toml");
    EXPECT_EQ(button.pos.line, 1);
    EXPECT_EQ(button.pos.column, 1);
    EXPECT_EQ(content_.symbol("nothing"), nullptr);
}

TEST_F(GoodPack, KeyframesCarryEarlierValuesForward) {
    const Placement& back = symbol("shell").children.at(0);
    EXPECT_EQ(back.name, "back");
    EXPECT_EQ(back.first, 2);
    EXPECT_EQ(back.last, 4);
    ASSERT_EQ(std::get_if<InstanceRef>(&back.art)->symbol, "back_button");
    EXPECT_EQ(back.pos.line, 10);
    EXPECT_EQ(back.pos.column, 1);

    // One `scale` stands for both axes, as the keys here scale evenly.
    struct Expected {
        int frame;
        double x, y, scale, alpha;
    };
    // The first key is the child's own transform at the first frame of its span.
    const Expected expected[] = {{2, 10, 20, 1, 1}, {3, 10, 40, 1, 0.5}, {4, 30, 40, 3, 0.5}};
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(back.keys.size(), std::size(expected));
    // From frame 2 to 3 only y and alpha change, to 40 and 0.5, while x stays 10 and scale 1.
    // Frame 4 then changes x to 30 and scale to 3 and keeps the 40 and 0.5 of frame 3, so values
    // carry on from the key just before and not from the first.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        const Keyframe& key = back.keys[i];
        EXPECT_EQ(key.frame, expected[i].frame);
        EXPECT_EQ(key.at.x, expected[i].x);
        EXPECT_EQ(key.at.y, expected[i].y);
        EXPECT_EQ(key.at.scaleX, expected[i].scale);
        EXPECT_EQ(key.at.scaleY, expected[i].scale);
        EXPECT_EQ(key.at.alpha, expected[i].alpha);
    }
}

TEST_F(GoodPack, ArtLeaves) {
    const Symbol& shell = symbol("shell");
    // The children are read by index up to 4 below, in the order the pack lists them, so a wrong
    // count has to end the test here.
    ASSERT_EQ(shell.children.size(), 5U);

    const Placement& star = shell.children[1];
    EXPECT_EQ(star.name, "");
    EXPECT_EQ(star.first, 1);  // no span written: every frame of the symbol
    EXPECT_EQ(star.last, 4);
    ASSERT_EQ(star.keys.size(), 1U);
    // Different values on the two axes show that each can be set without the other.
    EXPECT_EQ(star.keys[0].at.scaleX, 2);
    EXPECT_EQ(star.keys[0].at.scaleY, 1);
    EXPECT_EQ(star.keys[0].at.rotation, 90);
    // get_if gives null when the child holds another kind of art, so each such pointer is asserted
    // before it is read.
    const auto* svg = std::get_if<SvgArt>(&star.art);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->file, "art/star.svg");
    EXPECT_TRUE(std::filesystem::equivalent(svg->path, dir_.path() / "art/star.svg"));
    EXPECT_EQ(svg->w, 50);

    const Placement& title = shell.children[2];
    EXPECT_EQ(title.first, 1);
    EXPECT_EQ(title.last, 1);
    const auto* text = std::get_if<TextArt>(&title.art);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "wrong 2b");  // q2.answer3, taken from the topic
    // The topic's key and field are kept beside the text they resolved to, so the source of a
    // label can still be told after loading.
    EXPECT_EQ(text->topicKey, "spring");
    EXPECT_EQ(text->topicField, "q2.answer3");
    EXPECT_EQ(text->font, "arabic");
    EXPECT_EQ(text->size, 30);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->align, TextArt::Align::Start);
    EXPECT_EQ(text->direction, TextArt::Direction::LeftToRight);
    EXPECT_EQ(text->lineHeight, 1.5);
    expectColor(text->color, 1, 1, 1, 1);

    // Size, alignment, direction and weight all differ from those of the title above, so settings
    // leaking from one label to the next would show.
    const auto* plain = std::get_if<TextArt>(&shell.children[3].art);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text, "ابدأ");
    EXPECT_EQ(plain->size, 24);
    EXPECT_EQ(plain->align, TextArt::Align::Center);
    EXPECT_EQ(plain->direction, TextArt::Direction::RightToLeft);
    EXPECT_FALSE(plain->bold);

    const auto* ellipse = std::get_if<ShapeArt>(&shell.children[4].art);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->kind, ShapeArt::Kind::Ellipse);
    ASSERT_TRUE(ellipse->gradient.has_value());
    expectColor(ellipse->gradient->top, 0, 0, 0, 1);
    expectColor(ellipse->gradient->bottom, 1, 0, 0, 1);
    // A gradient does not also set the plain fill; whoever draws the shape has to look at both.
    EXPECT_FALSE(ellipse->fill.has_value());

    const auto* rect = std::get_if<ShapeArt>(&symbol("back_button").children.at(0).art);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->kind, ShapeArt::Kind::Rect);
    EXPECT_EQ(rect->w, 120);
    EXPECT_EQ(rect->h, 40);
    EXPECT_EQ(rect->radius, 8);
    EXPECT_EQ(rect->strokeWidth, 2);
    expectColor(*rect->fill, 0xf2 / 255.0, 0xb7 / 255.0, 0x05 / 255.0, 1);
    // 0x80 over 255 is about 0.50196, so an alpha rounded to 0.5 would fail the tolerance of
    // expectColor.
    expectColor(*rect->stroke, 1, 1, 1, 0x80 / 255.0);
}

TEST_F(GoodPack, TopicTexts) {
    const TopicTexts* spring = content_.topic("spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->title, "الربيع");
    EXPECT_EQ(spring->advice, "read slowly");
    ASSERT_EQ(spring->questions.size(), 15U);
    // Question numbers start at 1, so number 15 is at index 14, the last of the fifteen.
    const QuestionText& last = spring->questions.back();
    EXPECT_EQ(last.number, 15);
    EXPECT_EQ(last.question, "سؤال 15");
    // The order matters: the M in a field such as `q15.answer1` counts from 1 into this list,
    // which makes answer1 "right 15" and answer4 "wrong 15c".
    EXPECT_EQ(last.answers,
              (std::vector<std::string>{"right 15", "wrong 15a", "wrong 15b", "wrong 15c"}));
    EXPECT_EQ(last.friendReply, "friend 15");
    EXPECT_EQ(content_.topic("autumn"), nullptr);
}

// Each case writes the same file again with another field and loads the whole pack anew, so there
// is one symbol `f` at a time. The two-digit numbers matter: a parser that took only the first
// digit of q15 or q10 would answer with question 1.
TEST(PackLoading, EveryTopicFieldResolvesToItsText) {
    struct Case {
        const char* field;
        const char* text;
    } cases[] = {
        {"title", "الربيع"},         {"advice", "read slowly"},  {"q1.question", "سؤال 1"},
        {"q15.answer1", "right 15"}, {"q7.answer4", "wrong 7c"}, {"q10.friend", "friend 10"},
    };
    PackDir dir;
    testing::writeGoodPack(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        dir.write(
            "symbols/field.toml",
            std::string("[[symbol]]\nname = \"f\"\n[[symbol.child]]\n"
                        "text = { topic = \"spring\", font = \"latin\", w = 1, h = 1, field = \"") +
                c.field + "\" }\n");
        const LoadResult result = dir.load();
        ASSERT_EQ(formatErrors(result.errors), "");
        // std::get throws if the child is not a text, which fails the test and does not read the
        // wrong kind of art.
        EXPECT_EQ(std::get<TextArt>(result.content->symbol("f")->children.at(0).art).text, c.text);
    }
}

// The smallest pack here that loads: a stage with only its root, and a symbol with only its name.
// The topic has no questions, and no fonts or sounds are declared.
TEST(PackLoading, TopicsWithoutQuestionsAndPacksWithoutExtrasLoad) {
    PackDir dir;
    dir.write("pack.toml", "[stage]\nroot = \"root\"\n");
    dir.write("symbols/root.toml", "[[symbol]]\nname = \"root\"\n");
    dir.write("topics/later.toml", "key = \"later\"\ntitle = \"soon\"\n");
    // Lies in the topics folder without being a .toml file; the count of one topic at the end
    // shows that it was passed over.
    dir.write("topics/notes.txt", "not a topic");
    const LoadResult result = dir.load();
    ASSERT_EQ(formatErrors(result.errors), "");
    const ContentSet& content = *result.content;
    EXPECT_EQ(content.stage.width, 1280);  // the defaults of an unwritten stage
    EXPECT_EQ(content.stage.fps, 24);
    // With nothing written, a symbol has one frame and does not stop on it.
    EXPECT_EQ(content.symbol("root")->frames, 1);
    EXPECT_TRUE(content.symbol("root")->stops.empty());
    EXPECT_TRUE(content.topic("later")->questions.empty());
    EXPECT_EQ(content.topics.size(), 1U);
}

}  // namespace
}  // namespace sullam::pack

namespace sullam::pack {
namespace {

// The other half of the check on `back_button`, a button that does not ask for the hand cursor and
// so has none. The extra file has to be written before load, which reads the folder as it stands
// then.
TEST(SymbolFlags, AButtonMayAskForTheHandCursor) {
    testing::PackDir dir;
    testing::writeGoodPack(dir);
    dir.write("symbols/pointer.toml",
              "[[symbol]]\nname = \"pointer\"\nbutton = true\nhand_cursor = true\n"
              "[[symbol.child]]\nrect = { w = 1, h = 1 }\n");
    const LoadResult result = dir.load();
    ASSERT_EQ(formatErrors(result.errors), "");
    EXPECT_TRUE(result.content->symbol("pointer")->handCursor);
}

}  // namespace
}  // namespace sullam::pack
