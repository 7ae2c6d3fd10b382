/*
 * Turns one child table into the placements it stands for: a single one, or one per frame when it
 * has `repeat`, or none when something in it is wrong. readChild settles the frames first, then
 * reads the art and the topic filter, then makes the first keyframe from the child's own
 * transform. readKeys comes after that, because it checks against the span and builds on the last
 * keyframe stored. Mistakes are reported as they are met and reading goes on where it can; the
 * decision to give nothing back falls at the end. A repeated child is read once as a pattern,
 * which expand() copies and completes.
 */
#include "pack/ChildParser.h"

#include "pack/ArtParser.h"
#include "pack/Limits.h"
#include "pack/TopicFields.h"

#include <algorithm>

#include <array>

namespace sullam::pack::loading {
namespace {

// A new kind of art needs an entry here, a branch in readArt, a place in the key list of readChild
// and a mention in the message of readChildArt.
constexpr std::array<std::string_view, 5> kArtKeys = {"symbol", "rect", "ellipse", "svg", "text"};

// The fields of a transform that a child or a keyframe may set; the rest keep their
// earlier values.
void readTransform(const TableReader& reader, Transform& at) {
    if (reader.has("scale") && (reader.has("scale_x") || reader.has("scale_y"))) {
        reader.report(reader.pos(),
                      "`scale` sets both directions; it cannot be given together "
                      "with `scale_x` or `scale_y`");
    }
    constexpr NumberRange kPlace{-kMaxCoordinate, kMaxCoordinate, false};
    // Negative factors are allowed and mirror the child. 0 is in range too: TreePainter::enter
    // skips a clip whose matrix has no area.
    constexpr NumberRange kScale{-kMaxScale, kMaxScale, false};
    at.x = reader.number("x", kPlace).value_or(at.x);
    at.y = reader.number("y", kPlace).value_or(at.y);
    // A single `scale` fills both directions; the two reads below then fall back on what it set.
    if (const auto scale = reader.number("scale", kScale)) {
        at.scaleX = *scale;
        at.scaleY = *scale;
    }
    at.scaleX = reader.number("scale_x", kScale).value_or(at.scaleX);
    at.scaleY = reader.number("scale_y", kScale).value_or(at.scaleY);
    at.rotation = reader.number("rotation", kPlace).value_or(at.rotation);
    at.alpha = reader.number("alpha", NumberRange{0, 1, false}).value_or(at.alpha);
}

// `frames = [first, last]` or `frames = N`; every frame of the parent when left out.
bool readSpan(const TableReader& reader, const Timeline& parent, Placement& child) {
    // Set before anything can fail, because readChild puts its first keyframe on child.first
    // whatever the result. A false result tells it not to check `keys` against this span.
    child.first = 1;
    child.last = parent.frames;
    const toml::node* node = reader.find("frames");
    if (node == nullptr) {
        return true;
    }
    if (node->is_integer()) {
        const auto frame = parent.frameOf(*node, reader, "`frames`");
        // A single number is a span of one frame: `frames = 7` gives 7 to 7. The 1 for a refused
        // frame is only a filler, returned together with false.
        child.first = child.last = frame.value_or(1);
        return frame.has_value();
    }
    const auto* span = node->as_array();
    const std::string expected = "a frame or a span [first, last] of the frames of " + parent.who;
    // The size is tested before the elements, so [0] and [1] are reached only in a list of exactly
    // two.
    if (span == nullptr || span->size() != 2 || !(*span)[0].is_integer() ||
        !(*span)[1].is_integer()) {
        reader.wrong("`frames`", *node, expected,
                     span == nullptr
                         ? kindOf(*node)
                         : "a list of " + std::to_string(span->size()) +
                               (span->size() == 2 ? " that are not both whole numbers" : ""));
        return false;
    }
    // An end that gives no value becomes 0 and is refused below: as `first` it is under 1, and as
    // `last` it is under any `first` that passed.
    const std::int64_t first = integerOf((*span)[0]).value_or(0);
    const std::int64_t last = integerOf((*span)[1]).value_or(0);
    const std::string shown = "[" + std::to_string(first) + ", " + std::to_string(last) + "]";
    // When the parent's number of frames is not known, the message can name only the lower bound.
    if (first < 1 || last > parent.last()) {
        reader.wrong("`frames`", *node,
                     parent.known ? "a span within frames 1 to " + std::to_string(parent.frames) +
                                        " of " + parent.who
                                  : std::string("a span of frames from 1"),
                     shown);
        return false;
    }
    // Equal ends are fine: [5, 5] shows the child on frame 5 alone, while [8, 3] is refused.
    if (first > last) {
        reader.wrong("`frames`", *node, "a span [first, last] with first <= last", shown);
        return false;
    }
    // Narrowed only now, when 1 <= first <= last <= parent.last() holds.
    child.first = static_cast<int>(first);
    child.last = static_cast<int>(last);
    return true;
}

// Needs child.first and child.last to be settled and child.keys to hold the first keyframe, since
// back() is called on it. A wrong key is reported and skipped, so the next one is compared with
// the last key accepted.
void readKeys(const TableReader& reader, Placement& child) {
    const toml::node* node = reader.find("keys");
    if (node == nullptr) {
        return;
    }
    const auto* keys = node->as_array();
    if (keys == nullptr) {
        reader.wrongKind("`keys`", *node, "a list of keyframes such as [{ frame = 12, y = 460 }]");
        return;
    }
    const std::string span =
        "[" + std::to_string(child.first) + ", " + std::to_string(child.last) + "]";
    for (const toml::node& item : *keys) {
        const auto* table = item.as_table();
        if (table == nullptr) {
            reader.wrongKind("each of `keys`", item, "a keyframe such as { frame = 12, y = 460 }");
            continue;
        }
        const TableReader keyReader(
            *table, reader.file(), "a keyframe",
            {"frame", "x", "y", "scale", "scale_x", "scale_y", "rotation", "alpha"},
            reader.problems());
        Keyframe key;
        // A key starts from the transform of the key before it and states only what changes. For a
        // child at x = 10, y = 20, the key { frame = 12, y = 460 } gives (10, 460), and a later {
        // frame = 20, x = 50 } gives (50, 460).
        key.at = child.keys.back().at;
        const toml::node* frame = keyReader.find("frame");
        if (frame == nullptr) {
            keyReader.missing("frame");
            continue;
        }
        const auto number = integerOf(*frame);
        const int previous = child.keys.back().frame;
        if (!number) {
            keyReader.wrongKind("`frame`", *frame, "a frame of the child's span " + span);
            continue;
        }
        if (*number < child.first || *number > child.last) {
            keyReader.wrong("`frame`", *frame, "a frame of the child's span " + span,
                            std::to_string(*number));
            continue;
        }
        // Frames must rise strictly, and the child's own transform already holds the first frame
        // of the span. In a span [5, 20] a key on frame 5 is therefore refused, and 6 is the
        // earliest possible.
        if (*number <= previous) {
            keyReader.wrong("`frame`", *frame,
                            "after frame " + std::to_string(previous) + " of the key before it",
                            std::to_string(*number));
            continue;
        }
        key.frame = static_cast<int>(*number);
        readTransform(keyReader, key.at);
        child.keys.push_back(key);
    }
}

// The topics whose quizzes show the child: `topics` (only these) or `except_topics`
// (all but these). Whether each names a topic file is checked once all are read.
void readTopicFilter(const TableReader& reader, Placement& child) {
    if (reader.has("topics") && reader.has("except_topics")) {
        reader.report(reader.pos(), "a child takes `topics` or `except_topics`, not both");
        return;
    }
    for (const std::string_view key : {"topics", "except_topics"}) {
        const auto keys = reader.strings(key);
        if (!keys) {
            continue;
        }
        const toml::node& node = *reader.find(key);
        // An empty list would leave the child looking as if it had no filter at all, so it is
        // refused instead of being ignored.
        if (keys->empty()) {
            reader.wrong(label(key), node, "a list of one or more topic keys", "an empty list");
            continue;
        }
        if (std::find(keys->begin(), keys->end(), std::string()) != keys->end()) {
            reader.wrong(label(key), node, "a list of topic keys", "an empty key \"\"");
            continue;
        }
        (key == "topics" ? child.onlyTopics : child.exceptTopics) = *keys;
    }
}

// The frames of `repeat`: a run { first, last } or a rising list { frames }, each a
// frame of the parent, and the offset added to a frame to give its copy's {i}.
struct Repeat {
    std::vector<int> frames;
    int offset = 0;
};

constexpr int kMaxOffset = 100000;

// An empty result means that the run was refused, with a report; an accepted run has at least one
// frame, as `last` is not before `first`.
std::vector<int> repeatRun(const TableReader& reader, const Timeline& parent) {
    const toml::node* firstNode = reader.find("first");
    const toml::node* lastNode = reader.find("last");
    if (firstNode == nullptr || lastNode == nullptr) {
        // readRepeat comes here only when at least one of the two keys is present, so at most one
        // can be missing.
        reader.missing(firstNode == nullptr ? "first" : "last");
        return {};
    }
    // Both ends are read before either is judged, so two wrong ends are both reported.
    const auto first = parent.frameOf(*firstNode, reader, "`first`");
    const auto last = parent.frameOf(*lastNode, reader, "`last`");
    if (!first || !last) {
        return {};
    }
    if (*last < *first) {
        reader.wrong("`last`", *lastNode,
                     "a frame from `first` (" + std::to_string(*first) +
                         ") on; a run with no frames repeats nothing",
                     std::to_string(*last));
        return {};
    }
    std::vector<int> frames;
    // Both ends are included: first = 2, last = 4 gives frames 2, 3 and 4.
    for (int frame = *first; frame <= *last; ++frame) {
        frames.push_back(frame);
    }
    return frames;
}

// Called only when `frames` is present, which is why find() is dereferenced unchecked. The first
// wrong item ends the reading, and the empty result stands for a refusal.
std::vector<int> repeatList(const TableReader& reader, const Timeline& parent) {
    const toml::node& node = *reader.find("frames");
    const auto* list = node.as_array();
    if (list == nullptr || list->empty()) {
        reader.wrong("`frames`", node, "a rising list of one or more frames such as [1, 3, 4]",
                     list == nullptr ? kindOf(node) : std::string("an empty list"));
        return {};
    }
    std::vector<int> frames;
    for (const toml::node& item : *list) {
        const auto frame = parent.frameOf(item, reader, "each of `frames`");
        if (!frame) {
            return {};
        }
        // The strict rise also rules out duplicates, which would put two copies of the child on
        // the same frame: [1, 3, 3] is refused at its last item.
        if (!frames.empty() && *frame <= frames.back()) {
            reader.wrong("each of `frames`", item,
                         "a frame after " + std::to_string(frames.back()) +
                             ": the list rises strictly",
                         std::to_string(*frame));
            return {};
        }
        frames.push_back(*frame);
    }
    return frames;
}

// The caller has checked that `repeat` is present. The table gets a reader of its own, so that
// unknown keys and mistakes are reported as those of a repeat.
std::optional<Repeat> readRepeat(const TableReader& child, const Timeline& parent) {
    const toml::node& node = *child.find("repeat");
    const auto* table = node.as_table();
    if (table == nullptr) {
        child.wrongKind("`repeat`", node,
                        "an inline table such as { first = 2, last = 16, offset = -1 } "
                        "or { frames = [1, 3], offset = 0 }");
        return std::nullopt;
    }
    const TableReader reader(*table, child.file(), "a repeat", {"first", "last", "frames", "offset"},
                             child.problems());
    Repeat repeat;
    repeat.offset = reader.wholeNumber("offset", -kMaxOffset, kMaxOffset).value_or(0);
    const bool run = reader.has("first") || reader.has("last");
    // The two flags are equal when both forms are given and when neither is. { first = 2, frames =
    // [1] } and { offset = 1 } both stop here, whereas `first` without `last` goes on to
    // repeatRun, which names the missing key.
    if (run == reader.has("frames")) {
        reader.report(reader.pos(),
                      "a repeat takes either a run `first` and `last` or a list `frames`");
        return std::nullopt;
    }
    repeat.frames = run ? repeatRun(reader, parent) : repeatList(reader, parent);
    // Catches a refused offset as well as the empty list that repeatRun and repeatList return
    // after a report.
    if (!reader.clean()) {
        return std::nullopt;
    }
    return repeat;
}

// Replaces every mark, going on after the number just put in: "{i} / {i}" with "12" becomes "12 /
// 12".
void replaceMark(std::string& text, const std::string& number) {
    for (std::size_t at = text.find(kRepeatMark); at != std::string::npos;
         at = text.find(kRepeatMark, at + number.size())) {
        text.replace(at, kRepeatMark.size(), number);
    }
}

// One copy of `base` per frame of the repeat, each on its frame alone, its text's
// {i} replaced by the frame plus the offset. Nothing when a copy's field is no field.
std::vector<Placement> expand(const Placement& base, const Repeat& repeat, const TableReader& reader) {
    std::vector<Placement> copies;
    copies.reserve(repeat.frames.size());
    for (const int frame : repeat.frames) {
        Placement copy = base;
        // With `repeat` no span was read, so the frames in `base` mean nothing yet. Its only
        // keyframe must move along with the span, so that the copy's transform starts on the
        // copy's own frame.
        copy.first = copy.last = frame;
        copy.keys.front().frame = frame;
        // Copies of other kinds of art differ only in their frame.
        if (auto* text = std::get_if<TextArt>(&copy.art)) {
            // With first = 2, last = 16 and offset = -1 the copy on frame 2 gets "1" and the one
            // on frame 16 gets "15", so "q{i}.question" runs from "q1.question" to "q15.question".
            const std::string number = std::to_string(frame + repeat.offset);
            replaceMark(text->text, number);
            replaceMark(text->topicKey, number);
            replaceMark(text->topicField, number);
            // readText let a field with the mark through unparsed, so this is its first real
            // check. An empty field belongs to a text with words of its own and is passed over.
            if (!text->topicField.empty() && !parseTopicField(text->topicField)) {
                // The message quotes the field as the author wrote it, from `base`, next to what
                // it became. The copy holds a TextArt, so `base` holds one too.
                const auto& written = std::get<TextArt>(base.art).topicField;
                reader.report(reader.pos(), "`field` " + inQuotes(written) + " with {i} = " +
                                                number + " (frame " + std::to_string(frame) +
                                                ") must be " + std::string(topicFieldsExpected()) +
                                                ", found " + inQuotes(text->topicField));
                // One wrong copy refuses the whole child, earlier copies included, and gives one
                // message instead of one for each frame.
                return {};
            }
            // Measured again because the replacement changes the length: the mark has three
            // characters, the number 7 only one.
            if (const auto problem = lengthProblem(text->text)) {
                reader.report(reader.pos(), "`text` with {i} = " + number + " must have " + *problem);
                return {};
            }
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

std::optional<Art> readChildArt(const TableReader& reader) {
    std::vector<std::string> found;
    std::string_view key;
    for (std::string_view candidate : kArtKeys) {
        if (reader.has(candidate)) {
            found.emplace_back(candidate);
            key = candidate;
        }
    }
    // `key` holds the last kind found, so it can be used only once exactly one is known to be
    // there.
    if (found.size() != 1) {
        reader.report(reader.pos(),
                      "a child takes exactly one of symbol, rect, ellipse, svg or text; found " +
                          (found.empty() ? std::string("none") : listed(found)));
        return std::nullopt;
    }
    // The presence of `repeat` decides, even if reading it failed, so that a field holding {i} is
    // not reported as a second mistake.
    return readArt(key, *reader.find(key), reader, reader.has("repeat"));
}

}  // namespace

std::vector<Placement> readChild(const toml::table& table, const std::string& file,
                                 const Timeline& parent, Problems& problems) {
    const TableReader reader(
        table, file, "a child",
        {"name", "frames", "repeat", "symbol", "rect", "ellipse", "svg", "text", "x", "y", "scale",
         "scale_x", "scale_y", "rotation", "alpha", "keys", "topics", "except_topics"},
        problems);
    Placement child;
    child.pos = reader.pos();
    child.name = reader.string("name", Presence::Optional, false).value_or("");
    std::optional<Repeat> repeat;
    // Stays false for a repeated child and for a refused span; in both cases there is no span that
    // `keys` could be checked against.
    bool spanRead = false;
    if (reader.has("repeat")) {
        if (reader.has("frames") || reader.has("keys")) {
            reader.report(reader.pos(),
                          "a child takes `repeat` or `frames` and `keys`, not both: each copy "
                          "of a repeat stands on its one frame");
        } else {
            repeat = readRepeat(reader, parent);
        }
    } else {
        spanRead = readSpan(reader, parent, child);
    }
    if (auto art = readChildArt(reader)) {
        child.art = std::move(*art);
    }
    readTopicFilter(reader, child);
    // Starts from Transform's own defaults, so a child that sets no placement still gets one
    // keyframe, on which readKeys and expand() both rely.
    Keyframe first;
    first.frame = child.first;
    readTransform(reader, first.at);
    child.keys.push_back(first);
    if (spanRead) {
        readKeys(reader, child);
    }
    // Must come before the test of `repeat`: a refused repeat leaves it empty, just like a child
    // without one, and the child would be returned as a single placement.
    if (!reader.clean()) {
        return {};
    }
    if (repeat) {
        return expand(child, *repeat, reader);
    }
    return {std::move(child)};
}

}  // namespace sullam::pack::loading
