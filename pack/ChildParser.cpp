#include "pack/ChildParser.h"

#include "pack/ArtParser.h"

#include <array>

namespace sullam::pack::loading {
namespace {

constexpr std::array<std::string_view, 5> kArtKeys = {"symbol", "rect", "ellipse", "svg", "text"};

// The fields of a transform that a child or a keyframe may set; the rest keep their
// earlier values.
void readTransform(const TableReader& reader, Transform& at) {
    if (reader.has("scale") && (reader.has("scale_x") || reader.has("scale_y"))) {
        reader.report(reader.pos(),
                      "`scale` sets both directions; it cannot be given together "
                      "with `scale_x` or `scale_y`");
    }
    at.x = reader.number("x").value_or(at.x);
    at.y = reader.number("y").value_or(at.y);
    if (const auto scale = reader.number("scale")) {
        at.scaleX = *scale;
        at.scaleY = *scale;
    }
    at.scaleX = reader.number("scale_x").value_or(at.scaleX);
    at.scaleY = reader.number("scale_y").value_or(at.scaleY);
    at.rotation = reader.number("rotation").value_or(at.rotation);
    at.alpha = reader.number("alpha", NumberRange{0, 1, false}).value_or(at.alpha);
}

// `frames = [first, last]` or `frames = N`; every frame of the parent when left out.
bool readSpan(const TableReader& reader, const Timeline& parent, Placement& child) {
    child.first = 1;
    child.last = parent.frames;
    const toml::node* node = reader.find("frames");
    if (node == nullptr) {
        return true;
    }
    if (node->is_integer()) {
        const auto frame = parent.frameOf(*node, reader, "`frames`");
        child.first = child.last = frame.value_or(1);
        return frame.has_value();
    }
    const auto* span = node->as_array();
    const std::string expected = "a frame or a span [first, last] of the frames of " + parent.who;
    if (span == nullptr || span->size() != 2 || !(*span)[0].is_integer() ||
        !(*span)[1].is_integer()) {
        reader.wrong("`frames`", *node, expected,
                     span == nullptr
                         ? kindOf(*node)
                         : "a list of " + std::to_string(span->size()) +
                               (span->size() == 2 ? " that are not both whole numbers" : ""));
        return false;
    }
    const std::int64_t first = integerOf((*span)[0]).value_or(0);
    const std::int64_t last = integerOf((*span)[1]).value_or(0);
    const std::string shown = "[" + std::to_string(first) + ", " + std::to_string(last) + "]";
    if (first < 1 || last > parent.last()) {
        reader.wrong("`frames`", *node,
                     parent.known ? "a span within frames 1 to " + std::to_string(parent.frames) +
                                        " of " + parent.who
                                  : std::string("a span of frames from 1"),
                     shown);
        return false;
    }
    if (first > last) {
        reader.wrong("`frames`", *node, "a span [first, last] with first <= last", shown);
        return false;
    }
    child.first = static_cast<int>(first);
    child.last = static_cast<int>(last);
    return true;
}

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

std::optional<Art> readChildArt(const TableReader& reader) {
    std::vector<std::string> found;
    std::string_view key;
    for (std::string_view candidate : kArtKeys) {
        if (reader.has(candidate)) {
            found.emplace_back(candidate);
            key = candidate;
        }
    }
    if (found.size() != 1) {
        reader.report(reader.pos(),
                      "a child takes exactly one of symbol, rect, ellipse, svg or text; found " +
                          (found.empty() ? std::string("none") : listed(found)));
        return std::nullopt;
    }
    return readArt(key, *reader.find(key), reader);
}

}  // namespace

std::optional<Placement> readChild(const toml::table& table, const std::string& file,
                                   const Timeline& parent, Problems& problems) {
    const TableReader reader(table, file, "a child",
                             {"name", "frames", "symbol", "rect", "ellipse", "svg", "text", "x",
                              "y", "scale", "scale_x", "scale_y", "rotation", "alpha", "keys"},
                             problems);
    Placement child;
    child.pos = reader.pos();
    child.name = reader.string("name", Presence::Optional, false).value_or("");
    const bool spanRead = readSpan(reader, parent, child);
    if (auto art = readChildArt(reader)) {
        child.art = std::move(*art);
    }
    Keyframe first;
    first.frame = child.first;
    readTransform(reader, first.at);
    child.keys.push_back(first);
    if (spanRead) {
        readKeys(reader, child);
    }
    if (!reader.clean()) {
        return std::nullopt;
    }
    return child;
}

}  // namespace sullam::pack::loading
