#pragma once
// The content pack as the program holds it after loading: plain, constant data.
// Everything here is produced by the loader (PackLoader) from content/*.toml and is
// only read afterwards. Every element remembers where it was written, so that a
// problem found later can still be reported as file:line:column.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sullam::pack {

struct SourcePos {
    std::string file;  // path relative to the pack folder, e.g. "symbols/shell.toml"
    int line = 0;
    int column = 0;
};

struct Color {
    double r = 0, g = 0, b = 0, a = 1;  // each 0..1
};

// Where a placed object stands in its parent, at one frame of the parent.
struct Transform {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;     // 0..1
};

// A keyframe of a placement: the transform at one frame of the parent's timeline.
// Between two keyframes the transform is interpolated linearly; before the first
// and after the last it stays at that keyframe.
struct Keyframe {
    int frame = 1;
    Transform at;
};

// ---- art: the leaves of the tree --------------------------------------------------
// Every art element has a local box from (0,0) to (w,h) in its own coordinates;
// the box is what is drawn and what a click can land on.

struct Gradient {        // vertical linear gradient, top to bottom
    Color top, bottom;
};

struct ShapeArt {
    enum class Kind { Rect, Ellipse } kind = Kind::Rect;
    double w = 0, h = 0;
    double radius = 0;                 // corner radius of a Rect
    std::optional<Color> fill;
    std::optional<Gradient> gradient;  // drawn instead of fill when present
    std::optional<Color> stroke;
    double strokeWidth = 0;
};

struct SvgArt {
    std::string file;               // as written, relative to the pack folder
    std::filesystem::path path;     // resolved absolute path (phase two)
    double w = 0, h = 0;            // the box the picture is scaled into
};

struct TextArt {
    enum class Align { Start, Center, End } align = Align::Center;
    enum class Direction { RightToLeft, LeftToRight } direction = Direction::RightToLeft;
    std::string text;        // UTF-8; resolved from a topic field when `topicField` is set
    std::string font;        // a key of ContentSet::fonts
    double size = 24;        // in stage pixels
    bool bold = false;
    Color color;
    double w = 0, h = 0;     // the box: lines wrap at w, text is centred vertically in h
    double lineHeight = 1.0; // multiple of the font's natural line height
    // A text taken from a topic file: topic key and field ("title", "advice",
    // "q3.question", "q3.answer1" .. "q3.answer4", "q3.friend"). A field without a
    // topic key names the field of the topic whose quiz shows the text: one quiz
    // layout serves every topic, and `text` stays empty until a clip shows it.
    std::string topicKey;
    std::string topicField;

    bool topicRelative() const { return topicKey.empty() && !topicField.empty(); }
};

struct InstanceRef {
    std::string symbol;                 // a key of ContentSet::symbols
};

using Art = std::variant<InstanceRef, ShapeArt, SvgArt, TextArt>;

// One child of a symbol, placed over a span of the symbol's frames. While the
// parent's frame stays inside [first, last] the child is one object that keeps its
// state; it is created when the parent enters the span and destroyed when it leaves.
struct Placement {
    SourcePos pos;
    std::string name;     // the InstanceName, or empty for anonymous art/containers
    int first = 1, last = 1;
    Art art;
    std::vector<Keyframe> keys;  // at least one; the first is at frame `first`
    // Topics whose quiz shows this child: when `onlyTopics` is given, only those;
    // never those of `exceptTopics`. A child outside any topic's quiz is placed
    // unless it names `onlyTopics`.
    std::vector<std::string> onlyTopics;
    std::vector<std::string> exceptTopics;

    bool shownIn(std::string_view topicKey) const;
};

struct FrameSound {
    int frame = 1;
    std::string sound;  // a key of ContentSet::sounds
    SourcePos pos;
};

// A clip definition: a timeline of `frames` frames with children over spans.
struct Symbol {
    SourcePos pos;
    std::string name;
    int frames = 1;
    bool button = false;               // its instances are controls: they take clicks
    bool handCursor = false;           // its instances start with the hand cursor
    std::vector<Placement> children;   // back to front
    std::vector<int> stops;            // frames on which playback stops (sorted)
    std::vector<FrameSound> sounds;    // sounds started on entering a frame

    bool stopsAt(int frame) const;
};

struct Sound {
    SourcePos pos;
    std::string name;
    std::string file;
    std::filesystem::path path;  // resolved absolute path
};

struct Font {
    SourcePos pos;
    std::string key;                   // "arabic", "latin", ...
    std::string family;                // what the content asks for, e.g. "Noto Naskh Arabic"
    std::vector<std::string> fallbacks;
    std::string resolvedFamily;        // what fontconfig found (phase two)
};

struct QuestionText {
    SourcePos pos;
    int number = 0;                    // 1..15
    std::string question;
    std::vector<std::string> answers;  // four: answers[0] is the right one
    std::string friendReply;
};

// The words of one topic: its title, advice and fifteen questions.
struct TopicTexts {
    SourcePos pos;
    std::string key;                   // the TopicKey, e.g. "alrabeeee"
    std::string title;
    std::string advice;
    std::vector<QuestionText> questions;
};

struct StageSpec {
    SourcePos pos;
    std::string title;    // the window title
    double width = 1280, height = 720;
    int fps = 24;
    Color background;
    std::string root;     // the symbol of the stage's root clip (the shell's 22 screens)
};

struct ContentSet {
    std::filesystem::path dir;  // the pack folder
    StageSpec stage;
    std::map<std::string, Symbol, std::less<>> symbols;
    std::map<std::string, Sound, std::less<>> sounds;
    std::map<std::string, Font, std::less<>> fonts;
    std::map<std::string, TopicTexts, std::less<>> topics;

    const Symbol* symbol(std::string_view name) const;
    const Sound* sound(std::string_view name) const;
    const Font* font(std::string_view key) const;
    const TopicTexts* topic(std::string_view key) const;
    // The words of a field ("q3.question", "title", ...) of a topic, or nullptr when
    // the topic or the field is missing.
    const std::string* topicText(std::string_view topicKey, std::string_view field) const;
};

}  // namespace sullam::pack
