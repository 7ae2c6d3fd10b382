#include "display/render/TextDrawing.h"

#include "display/Affine.h"
#include "display/render/FontLookup.h"
#include "display/render/ShapeDrawing.h"

#include <algorithm>
#include <sstream>

namespace sullam::render {
namespace {

// Labels are few at a time; past this many distinct ones the old are dropped.
constexpr std::size_t maxLabelLayouts = 512;
// Scales kept per text; a text whose scale is animated lays out anew each frame anyway.
constexpr std::size_t maxScales = 3;

struct Paragraph {
    std::string family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    PangoAlignment align = PANGO_ALIGN_CENTER;
    bool rightToLeft = false;
    double lineHeight = 1;
    double width = 0;
};

// As many unused scaled fonts as cairo holds over (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
constexpr int cairoHoldovers = 256;

PangoLayoutPtr makeLayout(cairo_t* cr, PangoFontMap* fontMap, const std::string& text,
                          const Paragraph& p) {
    // Each layout has a context of its own, so texts drawn at different scales do not
    // make each other lay out again. The paragraph direction is fixed, not guessed
    // from the first letter, so alignment means the same for every text.
    const std::unique_ptr<PangoContext, GObjectUnref> context(pango_font_map_create_context(fontMap));
    pango_cairo_update_context(cr, context.get());
    pango_context_set_base_dir(context.get(), p.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    PangoLayoutPtr layout(pango_layout_new(context.get()));
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_context_changed(layout.get());

    const PangoFontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), p.family.c_str());
    pango_font_description_set_absolute_size(font.get(), p.size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), p.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font.get(), p.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());

    pango_layout_set_width(layout.get(), p.width > 0 ? pango_units_from_double(p.width) : -1);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), p.align);
    if (p.lineHeight > 0 && p.lineHeight != 1) {
        pango_layout_set_line_spacing(layout.get(), static_cast<float>(p.lineHeight));
    }
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

// With the direction fixed, Pango's left and right are the page's left and right.
PangoAlignment alignmentOf(const pack::TextArt& text) {
    const bool rtl = text.direction == pack::TextArt::Direction::RightToLeft;
    switch (text.align) {
    case pack::TextArt::Align::Start: return rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    case pack::TextArt::Align::End: return rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    case pack::TextArt::Align::Center: break;
    }
    return PANGO_ALIGN_CENTER;
}

PangoAlignment alignmentOf(const display::TextStyle& style) {
    switch (style.align) {
    case display::TextStyle::Align::Left: return PANGO_ALIGN_LEFT;
    case display::TextStyle::Align::Right: return PANGO_ALIGN_RIGHT;
    case display::TextStyle::Align::Center: break;
    }
    return PANGO_ALIGN_CENTER;
}

// Where a layout is drawn from so that its logical top is at `top`.
display::Point layoutOrigin(PangoLayout* layout, double left, double top) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return {left, top - pango_units_to_double(logical.y)};
}

void showLayout(cairo_t* cr, PangoLayout* layout, display::Point origin, const pack::Color& color,
                double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, origin.x, origin.y);
    setSourceColor(cr, color, alpha);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
}

Extents inkFrom(PangoLayout* layout, display::Point origin) {
    PangoRectangle ink{};
    pango_layout_get_extents(layout, &ink, nullptr);
    return {origin.x + pango_units_to_double(ink.x), origin.y + pango_units_to_double(ink.y),
            pango_units_to_double(ink.width), pango_units_to_double(ink.height)};
}

double logicalHeight(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return pango_units_to_double(logical.height);
}

std::array<double, 4> linearPart(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return {m.xx, m.yx, m.xy, m.yy};
}

}  // namespace

template <typename Make>
PangoLayout* TextDrawing::layoutFor(cairo_t* cr, Variants& variants, Make&& make) {
    // Pango is told of the drawing matrix only when it changed: telling it, even the
    // same matrix again, makes it lay the text out anew.
    const std::array<double, 4> matrix = linearPart(cr);
    Scaled* slot = nullptr;
    for (Scaled& v : variants) {
        if (v.matrix == matrix) {
            slot = &v;
            break;
        }
    }
    if (slot == nullptr && variants.size() < maxScales) {
        slot = &variants.emplace_back(Scaled{matrix, make(), 0});  // made for this matrix
    } else if (slot == nullptr) {
        // The scale used longest ago gives its layout up.
        slot = &*std::min_element(variants.begin(), variants.end(),
                                  [](const Scaled& a, const Scaled& b) { return a.lastUse < b.lastUse; });
        slot->matrix = matrix;
        pango_cairo_update_layout(cr, slot->layout.get());
    }
    slot->lastUse = ++uses_;
    return slot->layout.get();
}

PangoLayout* TextDrawing::artLayout(cairo_t* cr, const pack::TextArt& text, const std::string& words) {
    return layoutFor(cr, artLayouts_[ArtKey{&text, &words}], [&] {
        Paragraph p;
        if (const pack::Font* font = content_.font(text.font)) {
            p.family = font->resolvedFamily.empty() ? font->family : font->resolvedFamily;
        }
        p.size = text.size;
        p.bold = text.bold;
        p.align = alignmentOf(text);
        p.rightToLeft = text.direction == pack::TextArt::Direction::RightToLeft;
        p.lineHeight = text.lineHeight;
        p.width = text.w;
        return makeLayout(cr, fontMap_.get(), words, p);
    });
}

const std::string& TextDrawing::labelFamily(const std::string& family) {
    auto found = labelFamilies_.find(family);
    if (found == labelFamilies_.end()) {
        found = labelFamilies_.emplace(family, substituteFamily(family)).first;
    }
    return found->second;
}

PangoLayout* TextDrawing::labelLayout(cairo_t* cr, const display::TextLabel& label) {
    const display::TextStyle& s = label.style;
    const double width = label.w - 2 * s.margin;
    std::ostringstream key;
    key << s.family << '\x1f' << s.size << '\x1f' << s.bold << s.italic << s.rightToLeft
        << static_cast<int>(s.align) << '\x1f' << s.lineHeight << '\x1f' << width << '\x1f'
        << label.text;
    if (labelLayouts_.size() >= maxLabelLayouts && labelLayouts_.count(key.str()) == 0) {
        labelLayouts_.clear();
    }
    return layoutFor(cr, labelLayouts_[key.str()], [&] {
        Paragraph p;
        p.family = labelFamily(s.family);
        p.size = s.size;  // taken as stage pixels, like the content's texts
        p.bold = s.bold;
        p.italic = s.italic;
        p.align = alignmentOf(s);
        p.rightToLeft = s.rightToLeft;
        p.lineHeight = s.lineHeight;
        p.width = width;
        return makeLayout(cr, fontMap_.get(), label.text, p);
    });
}

void TextDrawing::drawArt(cairo_t* cr, const pack::TextArt& text, const std::string& words, double alpha) {
    if (words.empty()) {
        return;
    }
    PangoLayout* layout = artLayout(cr, text, words);
    showLayout(cr, layout, layoutOrigin(layout, 0, (text.h - logicalHeight(layout)) / 2), text.color,
               alpha);
}

void TextDrawing::drawLabel(cairo_t* cr, const display::TextLabel& label, double alpha) {
    if (label.text.empty()) {
        return;
    }
    PangoLayout* layout = labelLayout(cr, label);
    showLayout(cr, layout,
               layoutOrigin(layout, label.x + label.style.margin, label.y + label.style.margin),
               label.style.color, alpha);
}

Extents TextDrawing::artInk(cairo_t* cr, const pack::TextArt& text, const std::string& words) {
    if (words.empty()) {
        return {};
    }
    PangoLayout* layout = artLayout(cr, text, words);
    return inkFrom(layout, layoutOrigin(layout, 0, (text.h - logicalHeight(layout)) / 2));
}

Extents TextDrawing::labelInk(cairo_t* cr, const display::TextLabel& label) {
    if (label.text.empty()) {
        return {};
    }
    PangoLayout* layout = labelLayout(cr, label);
    return inkFrom(layout, layoutOrigin(layout, label.x + label.style.margin, label.y + label.style.margin));
}

void TextDrawing::forgetScales() {
    artLayouts_.clear();
    labelLayouts_.clear();
    // The layouts held the last references to the font map's contexts; with the map go
    // its fontsets, patterns and fonts, and with those the last references to cairo's
    // scaled fonts, which cairo then holds over.
    fontMap_.reset(pango_cairo_font_map_new());
    // Let go, the placeholders fill the held-over fonts and push the real ones out,
    // glyph images and all; taken back (found by their key, not made again), they
    // leave room for the fonts of the sizes to come.
    placeholders_.clear();
    const std::unique_ptr<cairo_font_options_t, FreeWith<cairo_font_options_destroy>> options(
        cairo_font_options_create());
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < cairoHoldovers; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 1 + i / 1024.0, 1);  // a key apiece
        placeholders_.emplace_back(
            cairo_scaled_font_create(placeholderFace_.get(), &size, &identity, options.get()));
    }
}

}  // namespace sullam::render
