/*
 * Turns a small XML text into a styled label, or into a line number and a one-line problem.
 * readLabelMarkup limits the size, parses with libxml2 and checks the shape down to the single
 * <p>; paragraph then reads its attributes and text. The first mistake ends the reading. A new
 * parser context takes its defaults from libxml2's global settings, so the caller keeps a
 * ParserSettingsGuard alive around the call.
 */
#include "panels/LabelMarkup.h"

#include "pack/Problems.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace sullam::panels {
namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// Freeing a context does not free the document parsed with it, so the two have separate owners.
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
// xmlGetProp returns a copy that belongs to the caller and must go back through xmlFree.
struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
using ContextPtr = std::unique_ptr<xmlParserCtxt, ContextFree>;
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

// The view points into the node, so it is valid only while the document lives.
std::string_view nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Gives nullopt for a missing attribute and an empty string for one written as "", so that callers
// can tell them apart.
std::optional<std::string> attribute(const xmlNode* node, const char* name) {
    const XmlText value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    if (!value) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(value.get()));
}

// The suffix may be left out: with "%" as suffix, "131.5%" and "131.5" both give 131.5. An empty
// text gives nullopt, which is how a missing attribute passed as "" is caught.
std::optional<double> number(std::string_view text, std::string_view suffix = {}) {
    if (!suffix.empty() && text.ends_with(suffix)) {
        text.remove_suffix(suffix.size());
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "15px" fails. The range is tested in negated form because
    // from_chars also reads "nan", for which both comparisons are false.
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0 && value <= 1000)) {
        return std::nullopt;
    }
    return value;
}

std::optional<pack::Color> colour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    // from_chars stops at the first character that is not a hex digit, so "#12345g" ends early and
    // is refused here.
    if (error != std::errc{} || end != text.data() + 7) {
        return std::nullopt;
    }
    // "#ff6600" gives red 255 / 255 = 1, green 102 / 255 = 0.4 and blue 0, fully opaque.
    return pack::Color{((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, 1};
}

// Words of the markup (an attribute may hold &#10;) stay on the problem's one line.
LabelMarkup wrong(const xmlNode* node, const std::string& problem) {
    return {std::nullopt, node != nullptr ? static_cast<int>(xmlGetLineNo(node)) : 0, pack::loading::escaped(problem)};
}

// The paragraph's style, from its attributes; every one is required, so that the
// description says all that the label shows.
LabelMarkup paragraph(const xmlNode* p) {
    display::TextLabel label;
    display::TextStyle& style = label.style;
    const auto font = attribute(p, "font");
    const auto size = number(attribute(p, "size").value_or(""));
    const auto color = colour(attribute(p, "color").value_or(""));
    const auto lineHeight = number(attribute(p, "line-height").value_or(""), "%");
    const auto margin = number(attribute(p, "margin").value_or(""));
    const auto align = attribute(p, "align").value_or("");
    const auto direction = attribute(p, "direction").value_or("");
    // These tests ask whether a value was read, not whether it is zero: margin="0" passes.
    if (!font || font->empty() || !size || !color || !lineHeight || !margin) {
        return wrong(p, "found a <p> without all of font, size, color (#rrggbb), line-height (a percentage) "
                        "and margin, expected each of them");
    }
    if (align != "center" && align != "left" && align != "right") {
        return wrong(p, "found align=\"" + align + "\", expected left, center or right");
    }
    if (direction != "ltr" && direction != "rtl") {
        return wrong(p, "found direction=\"" + direction + "\", expected ltr or rtl");
    }
    style.family = *font;
    style.size = *size;
    style.color = *color;
    // The percentage becomes a factor: "131.5%" is stored as 1.315.
    style.lineHeight = *lineHeight / 100;
    style.margin = *margin;
    style.align = align == "center" ? display::TextStyle::Align::Center
                  : align == "left" ? display::TextStyle::Align::Left
                                    : display::TextStyle::Align::Right;
    style.rightToLeft = direction == "rtl";
    for (const xmlNode* child = p->children; child != nullptr; child = child->next) {
        // XML_PARSE_NOCDATA turns CDATA sections into text nodes, so they pass; a nested element
        // or a comment does not.
        if (child->type != XML_TEXT_NODE) {
            return wrong(child, "found <" + std::string(nameOf(child)) + "> inside <p>, expected its text alone");
        }
        label.text += reinterpret_cast<const char*>(child->content);  // white space as written
    }
    // White space alone counts as text here, since blanks are kept.
    if (label.text.empty()) {
        return wrong(p, "found an empty <p>, expected the label's text");
    }
    return {std::move(label), 0, {}};
}

}  // namespace

// The values are matched to the members by position and all are int, so a swapped pair would still
// compile. Keep this order equal to the declaration in ParserSettings.
ParserSettings ParserSettings::current() {
    return {xmlKeepBlanksDefaultValue,         xmlIndentTreeOutput,       xmlLineNumbersDefaultValue,
            xmlSubstituteEntitiesDefaultValue, xmlLoadExtDtdDefaultValue, xmlDoValidityCheckingDefaultValue,
            xmlPedanticParserDefaultValue,     xmlGetWarningsDefaultValue};
}

// Must write each setting that `current()` reads; one left out here would not be restored by the
// guard.
void ParserSettings::apply() const {
    xmlKeepBlanksDefaultValue = keepBlanks;
    xmlIndentTreeOutput = indentTreeOutput;
    xmlLineNumbersDefaultValue = lineNumbers;
    xmlSubstituteEntitiesDefaultValue = substituteEntities;
    xmlLoadExtDtdDefaultValue = loadExternalDtd;
    xmlDoValidityCheckingDefaultValue = validate;
    xmlPedanticParserDefaultValue = pedantic;
    xmlGetWarningsDefaultValue = warnings;
}

ParserSettingsGuard::ParserSettingsGuard() : saved_(ParserSettings::current()) {
    // Starts from the saved values, so `pedantic` and `warnings` stay as the caller had them.
    ParserSettings label = saved_;
    label.keepBlanks = 1;        // white space as written
    label.indentTreeOutput = 0;  // never re-indented
    label.lineNumbers = 1;       // a problem is told with its line
    label.substituteEntities = 0;
    label.loadExternalDtd = 0;
    label.validate = 0;
    label.apply();
}

// Runs on early returns and exceptions too. Since the settings may be per thread, the guard has to
// end on the thread that made it.
ParserSettingsGuard::~ParserSettingsGuard() { saved_.apply(); }

LabelMarkup readLabelMarkup(std::string_view markup) {
    // Tested before the parser sees the text; the limit also keeps the cast of the size to int
    // exact.
    if (markup.size() > kLargestLabelMarkup) {
        return {std::nullopt, 1, "found " + std::to_string(markup.size()) + " bytes, expected at most " +
                                     std::to_string(kLargestLabelMarkup) + " for one label"};
    }
    const ContextPtr context(xmlNewParserCtxt());
    if (!context) {
        return {std::nullopt, 0, "the markup parser could not start"};
    }
    // No network, no DTD, no entity substitution; processing instructions and blanks
    // are kept as written; problems go to the report, not to stderr.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // The context is made by hand and outlives the call because a failed parse leaves its error
    // there.
    const DocPtr doc(xmlCtxtReadMemory(context.get(), markup.data(), static_cast<int>(markup.size()),
                                       "label.xml", "UTF-8", options));
    if (!doc) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string message = error != nullptr && error->message != nullptr ? error->message : "not XML";
        // libxml2 ends its messages with a line break. It is cut off before the inner breaks
        // become spaces, so no blank is left at the end.
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        // libxml2 puts some messages on two lines ("… indicate encoding !\nBytes: 0xFF …");
        // the report gives each problem one line.
        std::replace(message.begin(), message.end(), '\n', ' ');
        return {std::nullopt, error != nullptr ? error->line : 0,
                "found markup that does not parse (" + pack::loading::escaped(message) + "), expected a <label> document"};
    }
    // A DOCTYPE does not by itself make the parse fail, so it is looked for in the finished
    // document.
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        return {std::nullopt, 1, "found a DOCTYPE, expected a <label> document without one"};
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr || nameOf(root) != "label") {
        return wrong(root, "found no <label> at the top, expected <label><p …>…</p></label>");
    }
    const xmlNode* p = nullptr;
    for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
        // With blanks kept, the line breaks and indents between <label> and <p> arrive as text
        // nodes of their own and have to be passed over.
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            continue;
        }
        // Besides a second <p>, this refuses loose text, comments and other elements directly
        // inside <label>.
        if (child->type != XML_ELEMENT_NODE || nameOf(child) != "p" || p != nullptr) {
            return wrong(child, "found more than one paragraph <p> in <label>, expected one");
        }
        p = child;
    }
    if (p == nullptr) {
        return wrong(root, "found a <label> without a paragraph, expected one <p>");
    }
    return paragraph(p);
}

}  // namespace sullam::panels
