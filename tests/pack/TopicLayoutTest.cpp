// One quiz layout for every topic: texts that show a field of the quiz's own topic,
// children placed only in some topics' quizzes, and runs of frames made from one
// templated child. Each reaches the content as ordinary placements.

#include "tests/pack/PackFixture.h"

#include <gtest/gtest.h>

namespace sullam::pack {
namespace {

using testing::PackDir;

// The good pack (topic `spring`) and a second topic `autumn` with questions.
void writeTwoTopics(PackDir& dir) {
    // Both topics are needed: filters and topic names in the cases below refer to `spring` and
    // `autumn`, and an unknown one would add its own report.
    testing::writeGoodPack(dir);
    dir.write("topics/autumn.toml",
              "key = \"autumn\"\ntitle = \"الخريف\"\n" + testing::fifteenQuestions());
}

// A symbol `quiz` of `frames` frames whose one child (at 4:1) has `body` from line 5.
std::string quizWith(int frames, const std::string& body) {
    return "[[symbol]]\nname = \"quiz\"\nframes = " + std::to_string(frames) +
           "\n[[symbol.child]]\n" + body;
}

// Returns a reference into `result`, so the caller must keep the LoadResult alive while it uses
// the symbol.
const Symbol& quizOf(const LoadResult& result) {
    // Static, so that the reference returned after a failed load stays valid.
    static const Symbol none;
    if (!result.content || result.content->symbol("quiz") == nullptr) {
        // ADD_FAILURE records the load report but does not leave the function, so the empty symbol
        // is returned next. Callers that assert the number of children then stop there instead of
        // indexing into nothing.
        ADD_FAILURE() << formatErrors(result.errors);
        return none;
    }
    return *result.content->symbol("quiz");
}

// A text without `topic` is not resolved at load: the placement keeps the field name and an empty
// text, and topicText finds the words once a topic is known. Here "q3.friend" looked up in
// `autumn` gives "friend 3".
TEST(TopicLayout, ATextWithoutATopicNamesTheQuizsOwnField) {
    PackDir dir;
    writeTwoTopics(dir);
    dir.write("symbols/quiz.toml",
              quizWith(1, "text = { field = \"q3.friend\", font = \"latin\", w = 1, h = 1 }\n"));
    const LoadResult result = dir.load();
    const Symbol& quiz = quizOf(result);
    ASSERT_EQ(quiz.children.size(), 1U);
    const auto& text = std::get<TextArt>(quiz.children[0].art);
    EXPECT_TRUE(text.topicRelative());
    EXPECT_EQ(text.topicField, "q3.friend");
    EXPECT_EQ(text.text, "");  // filled in by the quiz that shows it
    ASSERT_TRUE(result.content.has_value());
    // The lookup returns a pointer, so it is asserted before the next line dereferences it.
    ASSERT_NE(result.content->topicText("autumn", text.topicField), nullptr);
    EXPECT_EQ(*result.content->topicText("autumn", text.topicField), "friend 3");
}

// `topics` shows a child only in the topics listed and `except_topics` hides it only in those.
// With no topic at all, the empty string, nothing matches: the first child is hidden, and the
// second and third are shown.
TEST(TopicLayout, TopicFiltersReachThePlacement) {
    PackDir dir;
    writeTwoTopics(dir);
    dir.write("symbols/quiz.toml",
              "[[symbol]]\nname = \"quiz\"\n"
              "[[symbol.child]]\nname = \"only\"\nrect = { w = 1, h = 1 }\ntopics = [\"spring\"]\n"
              "[[symbol.child]]\nname = \"but\"\nrect = { w = 1, h = 1 }\nexcept_topics = [\"spring\"]\n"
              "[[symbol.child]]\nname = \"all\"\nrect = { w = 1, h = 1 }\n");
    const LoadResult result = dir.load();
    const Symbol& quiz = quizOf(result);
    ASSERT_EQ(quiz.children.size(), 3U);
    struct Shown {
        const char* topic;
        bool only, but, all;
    } cases[] = {{"spring", true, false, true}, {"autumn", false, true, true}, {"", false, true, true}};
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.topic);
        // The indexes rely on children keeping the order of the file: `only`, `but`, `all`.
        EXPECT_EQ(quiz.children[0].shownIn(c.topic), c.only);
        EXPECT_EQ(quiz.children[1].shownIn(c.topic), c.but);
        EXPECT_EQ(quiz.children[2].shownIn(c.topic), c.all);
    }
}

// A repeat turns one child into a copy for each frame, and `{i}` becomes the frame plus the
// offset. With offset -19, frames 20 to 22 give q1 to q3; frame 5 with offset 2 gives q7; without
// an offset, frame 15 gives q15.
TEST(TopicLayout, ARepeatMakesOneChildPerFrame) {
    struct Case {
        const char* name;
        std::string repeat;
        std::vector<int> frames;
        std::vector<std::string> fields;
    } cases[] = {
        {"a run with an offset", "{ first = 20, last = 22, offset = -19 }", {20, 21, 22},
         {"q1.friend", "q2.friend", "q3.friend"}},
        {"a list, the offset left out", "{ frames = [1, 3, 15] }", {1, 3, 15},
         {"q1.friend", "q3.friend", "q15.friend"}},
        {"a run of one frame", "{ first = 5, last = 5, offset = 2 }", {5}, {"q7.friend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        writeTwoTopics(dir);
        // Thirty frames leave room for the highest frame used, 22. The text names `spring` while
        // the filter names `autumn`, which shows that the two are independent: the words come from
        // one topic and the child is shown in the other.
        dir.write("symbols/quiz.toml",
                  quizWith(30, "name = \"phone\"\nx = 7\nrepeat = " + c.repeat +
                                   "\ntopics = [\"autumn\"]\n"
                                   "text = { topic = \"spring\", field = \"q{i}.friend\", "
                                   "font = \"latin\", w = 1, h = 1 }\n"));
        const LoadResult result = dir.load();
        const Symbol& quiz = quizOf(result);
        ASSERT_EQ(quiz.children.size(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Placement& copy = quiz.children[i];
            // Each copy covers exactly one frame, so its first and last are the same.
            EXPECT_EQ(copy.first, c.frames[i]);
            EXPECT_EQ(copy.last, c.frames[i]);
            EXPECT_EQ(copy.name, "phone");
            // Copies keep the position of the child they came from, which is why a mistake in any
            // copy can be reported at 4:1.
            EXPECT_EQ(copy.pos.line, 4);
            EXPECT_EQ(copy.onlyTopics, std::vector<std::string>{"autumn"});
            // The child gives only a plain `x`, so each copy has a single key, moved to its own
            // frame and carrying that x.
            ASSERT_EQ(copy.keys.size(), 1U);
            EXPECT_EQ(copy.keys[0].frame, c.frames[i]);
            EXPECT_EQ(copy.keys[0].at.x, 7);
            const auto& text = std::get<TextArt>(copy.art);
            EXPECT_EQ(text.topicField, c.fields[i]);
            // Resolved copy by copy: "friend N" of the topic named.
            EXPECT_EQ(text.text, "friend " + c.fields[i].substr(1, c.fields[i].find('.') - 1));
        }
    }
}

// The mark is replaced wherever it occurs in the string: frames 1 and 2 with offset 9 make "page
// 10 of 10" and "page 11 of 11". In the topic name it is replaced before the lookup, so `t{i}`
// finds t2 and t3. A child without a repeat keeps `{i}` as ordinary text.
TEST(TopicLayout, TheMarkIsReplacedInTextTopicAndField) {
    PackDir dir;
    testing::writeGoodPack(dir);
    dir.write("topics/t2.toml", "key = \"t2\"\ntitle = \"two\"\n");
    dir.write("topics/t3.toml", "key = \"t3\"\ntitle = \"three\"\n");
    dir.write("symbols/quiz.toml",
              quizWith(3, "repeat = { frames = [2, 3] }\n"
                          "text = { topic = \"t{i}\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n"
                          "[[symbol.child]]\nrepeat = { frames = [1, 2], offset = 9 }\n"
                          "text = { text = \"page {i} of {i}\", font = \"latin\", w = 1, h = 1 }\n"
                          "[[symbol.child]]\nframes = 1\n"
                          "text = { text = \"{i} stays\", font = \"latin\", w = 1, h = 1 }\n"));
    const LoadResult result = dir.load();
    const Symbol& quiz = quizOf(result);
    // Collected in child order, so the comparison also checks that copies stand where their
    // template stood, before the children that follow it.
    std::vector<std::string> texts;
    for (const Placement& child : quiz.children) {
        texts.push_back(std::get<TextArt>(child.art).text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"two", "three", "page 10 of 10", "page 11 of 11",
                                               "{i} stays"}));
}

struct BadLayout {
    const char* name;
    std::string quiz;      // symbols/quiz.toml
    const char* expected;  // the whole report
};

// A mistake in how a value is written points at that value, while one in what the child refers to,
// or in keys that clash, points at the child's header. A bad repeat is not expanded: the run from
// 2 to 21 would also reach q16, yet only its `last` is reported.
TEST(TopicLayout, MistakesAreReportedAtTheChild) {
    // Valid inside a repeat whose values stay from 1 to 15, so the cases can share it and add
    // their own mistake. Outside a repeat the mark is not replaced, and the field itself becomes
    // the mistake.
    const std::string text = "text = { field = \"q{i}.friend\", font = \"latin\", w = 1, h = 1 }\n";
    // no
    const BadLayout cases[] = {
        {"a bad field without a topic",
         quizWith(2, "text = { field = \"q0.friend\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/quiz.toml:5:18: `field` must be title, advice, qN.question, qN.answer1 to qN.answer4 or "
         "qN.friend with N from 1 to 15, found \"q0.friend\"\n"},
        {"the mark outside a repeat",
         quizWith(2, text),
         "symbols/quiz.toml:5:18: `field` must be title, advice, qN.question, qN.answer1 to qN.answer4 or "
         "qN.friend with N from 1 to 15, found \"q{i}.friend\"\n"},
        {"an empty topic", quizWith(2, "text = { topic = \"\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/quiz.toml:5:18: `topic` must be a non-empty string, found \"\"\n"},
        {"both filters",
         quizWith(2, "rect = { w = 1, h = 1 }\ntopics = [\"spring\"]\nexcept_topics = [\"autumn\"]\n"),
         "symbols/quiz.toml:4:1: a child takes `topics` or `except_topics`, not both\n"},
        {"an unknown topic in a filter",
         quizWith(2, "rect = { w = 1, h = 1 }\nexcept_topics = [\"spring\", \"winter\", \"summer\"]\n"),
         "symbols/quiz.toml:4:1: `except_topics` names no topic `winter` (looked for topics/winter.toml)\n"
         "symbols/quiz.toml:4:1: `except_topics` names no topic `summer` (looked for topics/summer.toml)\n"},
        {"an empty filter", quizWith(2, "rect = { w = 1, h = 1 }\ntopics = []\n"),
         "symbols/quiz.toml:6:10: `topics` must be a list of one or more topic keys, found an empty list\n"},
        {"a filter of the wrong kind", quizWith(2, "rect = { w = 1, h = 1 }\ntopics = \"spring\"\n"),
         "symbols/quiz.toml:6:10: `topics` must be a list of strings, found a string\n"},
        {"repeat with frames", quizWith(20, "repeat = { first = 2, last = 3 }\nframes = [2, 3]\n" + text),
         "symbols/quiz.toml:4:1: a child takes `repeat` or `frames` and `keys`, not both: each copy of a "
         "repeat stands on its one frame\n"},
        {"repeat with keys",
         quizWith(20, "repeat = { first = 2, last = 3 }\nkeys = [{ frame = 3, x = 1 }]\n" + text),
         "symbols/quiz.toml:4:1: a child takes `repeat` or `frames` and `keys`, not both: each copy of a "
         "repeat stands on its one frame\n"},
        {"a run past the parent's frames", quizWith(20, "repeat = { first = 2, last = 21 }\n" + text),
         "symbols/quiz.toml:5:30: `last` must be a frame of symbol `quiz`, from 1 to 20, found 21\n"},
        {"a run from frame 0", quizWith(20, "repeat = { first = 0, last = 2, offset = 1 }\n" + text),
         "symbols/quiz.toml:5:20: `first` must be a frame of symbol `quiz`, from 1 to 20, found 0\n"},
        {"an empty run", quizWith(20, "repeat = { first = 5, last = 4 }\n" + text),
         "symbols/quiz.toml:5:30: `last` must be a frame from `first` (5) on; a run with no frames repeats "
         "nothing, found 4\n"},
        {"an empty list", quizWith(20, "repeat = { frames = [] }\n" + text),
         "symbols/quiz.toml:5:21: `frames` must be a rising list of one or more frames such as [1, 3, 4], "
         "found an empty list\n"},
        {"a list that does not rise", quizWith(20, "repeat = { frames = [1, 3, 3, 6] }\n" + text),
         "symbols/quiz.toml:5:28: each of `frames` must be a frame after 3: the list rises strictly, found 3\n"},
        {"a list past the parent's frames", quizWith(20, "repeat = { frames = [19, 20, 21] }\n" + text),
         "symbols/quiz.toml:5:30: each of `frames` must be a frame of symbol `quiz`, from 1 to 20, found 21\n"},
        {"a run and a list", quizWith(20, "repeat = { first = 1, last = 2, frames = [1] }\n" + text),
         "symbols/quiz.toml:5:10: a repeat takes either a run `first` and `last` or a list `frames`\n"},
        {"a run without its end", quizWith(20, "repeat = { first = 1 }\n" + text),
         "symbols/quiz.toml:5:10: missing key `last` in a repeat\n"},
        {"an unknown key in a repeat", quizWith(20, "repeat = { first = 1, last = 2, step = 2 }\n" + text),
         "symbols/quiz.toml:5:33: unknown key `step` in a repeat; expected one of first, last, frames or "
         "offset\n"},
        {"a repeat that is no table", quizWith(20, "repeat = [1, 2]\n" + text),
         "symbols/quiz.toml:5:10: `repeat` must be an inline table such as { first = 2, last = 16, offset = -1 } "
         "or { frames = [1, 3], offset = 0 }, found a list\n"},
        {"a mark that leaves the questions",
         quizWith(20, "repeat = { first = 10, last = 20, offset = 0 }\n" + text),
         "symbols/quiz.toml:4:1: `field` \"q{i}.friend\" with {i} = 16 (frame 16) must be title, advice, "
         "qN.question, qN.answer1 to qN.answer4 or qN.friend with N from 1 to 15, found \"q16.friend\"\n"},
        {"a mark that makes a topic that is not there",
         quizWith(3, "repeat = { first = 1, last = 3 }\n"
                     "text = { topic = \"spring{i}\", field = \"title\", font = \"latin\", w = 1, h = 1 }\n"),
         "symbols/quiz.toml:4:1: no topic `spring1` (looked for topics/spring1.toml)\n"
         "symbols/quiz.toml:4:1: no topic `spring2` (looked for topics/spring2.toml)\n"
         "symbols/quiz.toml:4:1: no topic `spring3` (looked for topics/spring3.toml)\n"},
        {"a mistake of every copy is reported once",
         quizWith(20, "repeat = { first = 1, last = 15 }\n"
                      "text = { field = \"q{i}.friend\", font = \"serif\", w = 1, h = 1 }\n"),
         "symbols/quiz.toml:4:1: unknown font `serif`; expected one of arabic or latin\n"},
    };
    // The last cases fix how mistakes in copies are counted. Frames 16 to 20 all leave the
    // questions, but only q16 is reported; three different missing topics give three lines; and
    // the unknown font, the same in fifteen copies, gives one.
    for (const BadLayout& c : cases) {
        SCOPED_TRACE(c.name);
        PackDir dir;
        // With `spring` and `autumn` both present, the filter case must report `winter` and
        // `summer` and pass over `spring`.
        writeTwoTopics(dir);
        dir.write("symbols/quiz.toml", c.quiz);
        const LoadResult result = dir.load();
        EXPECT_EQ(formatErrors(result.errors), c.expected);
        // A single mistake is enough to withhold the content, even when the rest of the pack is
        // good.
        EXPECT_FALSE(result.content.has_value());
    }
}

}  // namespace
}  // namespace sullam::pack
