/*
 * Turns the value under one art key into the Art variant that a child holds. readArt chooses by
 * key: a symbol is a bare string and becomes an InstanceRef, while the other kinds are tables,
 * each given a TableReader with the keys that kind takes and passed to readShape, readSvg or
 * readText. Those helpers read the table to its end, putting a default where the reader gives no
 * value, and report mistakes through the reader. Their result therefore counts only after readArt
 * has asked reader.clean(); until then a default may stand for a refused value.
 */
#include "pack/ArtParser.h"

#include "pack/Limits.h"
#include "pack/TopicFields.h"

namespace sullam::pack::loading {
namespace {

constexpr NumberRange kArtSide{0, kMaxArtSide, false};
constexpr NumberRange kStrokeWidth{0, kMaxStrokeWidth, false};
constexpr NumberRange kTextSize{0, kMaxTextSize, true};
constexpr NumberRange kLineHeight{0, kMaxLineHeight, true};

// One wording for both checks of a field: readText uses it directly, and expand() in
// ChildParser.cpp gets it through topicFieldsExpected() when it checks a copy.
constexpr std::string_view kFieldsExpected =
    "title, advice, qN.question, qN.answer1 to qN.answer4 or qN.friend with N from 1 to 15";

// The 0 for a side that gives no value only lets the rest of the table be read.
void readBox(const TableReader& reader, double& w, double& h) {
    w = reader.number("w", kArtSide, Presence::Required).value_or(0);
    h = reader.number("h", kArtSide, Presence::Required).value_or(0);
}

// Gives nothing both for a shape without a gradient and for one written wrong; only the report
// made on the reader tells the two apart.
std::optional<Gradient> readGradient(const TableReader& reader) {
    const toml::node* node = reader.find("gradient");
    if (node == nullptr) {
        return std::nullopt;
    }
    constexpr std::string_view kExpected = R"(two colours ["#rrggbb", "#rrggbb"], top then bottom)";
    const auto* array = node->as_array();
    if (array == nullptr || array->size() != 2) {
        reader.wrong(
            "`gradient`", *node, kExpected,
            array == nullptr ? kindOf(*node) : "a list of " + std::to_string(array->size()));
        return std::nullopt;
    }
    // The loop returns at the first end that stays empty, so both hold a colour when they are
    // dereferenced below. With ["#ff0000", 5] the first end parses, the second is no string and
    // stays empty, and the message names its kind.
    std::optional<Color> ends[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const toml::node& end = (*array)[i];
        const auto* text = end.as_string();
        if (text != nullptr) {
            ends[i] = parseColour(text->get());
        }
        if (!ends[i]) {
            reader.wrong("`gradient`", end, kExpected,
                         text != nullptr ? inQuotes(text->get()) : kindOf(end));
            return std::nullopt;
        }
    }
    return Gradient{*ends[0], *ends[1]};
}

ShapeArt readShape(const TableReader& reader, ShapeArt::Kind kind) {
    ShapeArt shape;
    shape.kind = kind;
    readBox(reader, shape.w, shape.h);
    // An ellipse keeps ShapeArt's own radius: its reader in readArt does not list the key either.
    if (kind == ShapeArt::Kind::Rect) {
        shape.radius = reader.number("radius", kArtSide).value_or(0);
    }
    shape.fill = reader.colour("fill");
    shape.gradient = readGradient(reader);
    shape.stroke = reader.colour("stroke");
    // The default width depends on the colour read just before: `stroke` alone gives a line of
    // width 1, neither key gives 0. A width written without a colour is kept as it is.
    shape.strokeWidth = reader.number("stroke_width", kStrokeWidth).value_or(shape.stroke ? 1 : 0);
    return shape;
}

SvgArt readSvg(const TableReader& reader) {
    SvgArt svg;
    svg.file = reader.string("file", Presence::Required, false).value_or("");
    readBox(reader, svg.w, svg.h);
    return svg;
}

// In the text of a repeated child, `{i}` stands for a number that is known only when
// the copies are made: a field holding it is checked then, copy by copy.
TextArt readText(const TableReader& reader, bool templated) {
    TextArt text;
    const bool hasText = reader.has("text");
    // Either key alone counts as a topic's text, so a `topic` without its `field` comes to the
    // required read of `field` below and not to the message that asks for `text`.
    const bool fromTopic = reader.has("topic") || reader.has("field");
    if (hasText && fromTopic) {
        reader.report(reader.pos(), "a text takes either `text` or a topic's `field`, not both");
    } else if (hasText) {
        text.text = reader.shownText("text").value_or("");
    } else if (fromTopic) {
        // Without a topic the field is the one of the topic whose quiz shows the text.
        if (reader.has("topic")) {
            text.topicKey = reader.string("topic", Presence::Optional, false).value_or("");
        }
        if (const auto field = reader.string("field", Presence::Required)) {
            // In a repeated child "q{i}.question" is kept as written, and expand() parses what it
            // becomes for each copy, such as "q3.question". Outside a repeat the same string is
            // refused here, since nothing would replace the mark.
            if (parseTopicField(*field) || (templated && isTemplate(*field))) {
                text.topicField = *field;
            } else {
                reader.wrong("`field`", *reader.find("field"), kFieldsExpected, inQuotes(*field));
            }
        }
    } else {
        reader.report(reader.pos(), "a text needs `text` or a topic's `field`");
    }
    text.font = reader.string("font", Presence::Required, false).value_or("");
    // Keys left out keep the values TextArt starts with, here and for the colour, line height,
    // alignment and direction, so those defaults are changed in the struct and not here.
    text.size = reader.number("size", kTextSize).value_or(text.size);
    text.bold = reader.flag("bold").value_or(false);
    text.color = reader.colour("color").value_or(text.color);
    readBox(reader, text.w, text.h);
    text.lineHeight = reader.number("line_height", kLineHeight).value_or(text.lineHeight);
    if (const auto align = reader.choice("align", {"start", "center", "end"})) {
        // `align` is the position of the word in the list given to choice(), so this array must
        // keep the same order: "end" is 2 and picks Align::End.
        constexpr TextArt::Align kAligns[] = {TextArt::Align::Start, TextArt::Align::Center,
                                              TextArt::Align::End};
        text.align = kAligns[*align];
    }
    if (const auto direction = reader.choice("direction", {"rtl", "ltr"})) {
        text.direction =
            *direction == 0 ? TextArt::Direction::RightToLeft : TextArt::Direction::LeftToRight;
    }
    return text;
}

}  // namespace

bool isTemplate(std::string_view text) { return text.find(kRepeatMark) != std::string_view::npos; }

std::string_view topicFieldsExpected() { return kFieldsExpected; }

std::optional<Art> readArt(std::string_view key, const toml::node& value, const TableReader& child,
                           bool templated) {
    if (key == "symbol") {
        const auto* name = value.as_string();
        if (name == nullptr || name->get().empty()) {
            child.wrong("`symbol`", value, "the name of a symbol",
                        name == nullptr ? kindOf(value) : std::string("\"\""));
            return std::nullopt;
        }
        return InstanceRef{name->get()};
    }
    const auto* table = value.as_table();
    if (table == nullptr) {
        child.wrongKind(label(key), value, "an inline table such as { w = 100, h = 50, ... }");
        return std::nullopt;
    }
    // The nested readers report into the child's own list of problems, under the same file name.
    const std::string& file = child.file();
    Problems& problems = child.problems();
    Art art;
    if (key == "rect" || key == "ellipse") {
        const bool rect = key == "rect";
        const TableReader reader =
            rect ? TableReader(*table, file, "a rect",
                               {"w", "h", "radius", "fill", "gradient", "stroke", "stroke_width"},
                               problems)
                 : TableReader(*table, file, "an ellipse",
                               {"w", "h", "fill", "gradient", "stroke", "stroke_width"}, problems);
        art = readShape(reader, rect ? ShapeArt::Kind::Rect : ShapeArt::Kind::Ellipse);
        // Asked inside each branch because the reader lives only there, and after the whole table
        // is read, so that several mistakes in one table can be reported together.
        if (!reader.clean()) {
            return std::nullopt;
        }
    } else if (key == "svg") {
        const TableReader reader(*table, file, "an svg", {"file", "w", "h"}, problems);
        art = readSvg(reader);
        if (!reader.clean()) {
            return std::nullopt;
        }
    } else {
        // Every key not matched above is read as a text. readChildArt passes only names from its
        // kArtKeys, so a kind added there needs its own branch before this one.
        const TableReader reader(*table, file, "a text",
                                 {"text", "topic", "field", "font", "size", "color", "w", "h",
                                  "align", "direction", "bold", "line_height"},
                                 problems);
        art = readText(reader, templated);
        if (!reader.clean()) {
            return std::nullopt;
        }
    }
    return art;
}

}  // namespace sullam::pack::loading
