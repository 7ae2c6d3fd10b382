#pragma once
// The texts of the content and the styled-text labels, laid out with Pango (shaping,
// bidi, wrapping). A layout is made once per text and drawing scale and kept: the
// content does not change while the program runs, and laying out every frame would be
// far too slow. One text of a symbol may be drawn at several scales in one frame (two
// instances of a button, one scaled), so each text keeps a few layouts, one per scale.
//
// The fonts behind the layouts are kept per pixel size by Pango (its last 256 fontsets,
// with their fontconfig patterns and fonts) and by cairo (scaled fonts with their glyph
// images, and up to 256 unused ones held over), so hundreds of the sizes the window had
// would stay in memory.
// forgetScales() lets all of it go: the texts are laid out anew at the next drawing.

#include "pack/ContentSet.h"
#include "display/TextLabel.h"
#include "display/render/Deleters.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sullam::render {

// A rectangle in a clip's coordinates.
struct Extents {
    double x = 0, y = 0, w = 0, h = 0;
};

class TextDrawing {
public:
    explicit TextDrawing(const pack::ContentSet& content) : content_(content) {}

    // In the text's (0,0,w,h) box: wrapped at w, centred vertically in h. `words` is
    // what the clip of the text shows (its own words, or its topic's), and lives as
    // long as the content.
    void drawArt(cairo_t* cr, const pack::TextArt& text, const std::string& words, double alpha);
    // In the label's box in its clip, inside its margin, from the top.
    void drawLabel(cairo_t* cr, const display::TextLabel& label, double alpha);

    // Where the ink of a text falls when drawn under the current matrix; it may pass
    // its box (a paragraph too long for its height, a mark above a letter).
    Extents artInk(cairo_t* cr, const pack::TextArt& text, const std::string& words);
    Extents labelInk(cairo_t* cr, const display::TextLabel& label);

    // Drops every layout and the fonts made for them, down to cairo's glyph images of
    // the sizes no longer drawn; called when the window's scale changes.
    void forgetScales();

private:
    // The layouts of one text at the scales it was last drawn at.
    struct Scaled {
        std::array<double, 4> matrix;  // the linear part of the drawing matrix
        PangoLayoutPtr layout;
        std::uint64_t lastUse = 0;
    };
    using Variants = std::vector<Scaled>;
    template <typename Make>
    PangoLayout* layoutFor(cairo_t* cr, Variants& variants, Make&& make);

    PangoLayout* artLayout(cairo_t* cr, const pack::TextArt& text, const std::string& words);
    PangoLayout* labelLayout(cairo_t* cr, const display::TextLabel& label);
    const std::string& labelFamily(const std::string& family);

    const pack::ContentSet& content_;
    // Keyed by address: the content's texts and their words live as long as the
    // content. One text of a quiz layout shows each topic's own words.
    struct ArtKey {
        const pack::TextArt* text;
        const std::string* words;
        bool operator==(const ArtKey&) const = default;
    };
    struct ArtKeyHash {
        std::size_t operator()(const ArtKey& k) const {
            return std::hash<const void*>{}(k.text) * 31 + std::hash<const void*>{}(k.words);
        }
    };
    std::unordered_map<ArtKey, Variants, ArtKeyHash> artLayouts_;
    // Labels come and go with their clips, so they are keyed by what they show.
    std::unordered_map<std::string, Variants> labelLayouts_;
    std::uint64_t uses_ = 0;
    std::unordered_map<std::string, std::string> labelFamilies_;

    using FontMapPtr = std::unique_ptr<PangoFontMap, GObjectUnref>;
    using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, FreeWith<cairo_scaled_font_destroy>>;
    // The layouts' own font map, so that dropping it frees the fonts of every size.
    FontMapPtr fontMap_{pango_cairo_font_map_new()};
    // Fonts with no glyphs, let go and taken back to push cairo's held-over fonts out.
    // Their face is a user font that draws nothing: it asks fontconfig for no font.
    std::unique_ptr<cairo_font_face_t, FreeWith<cairo_font_face_destroy>> placeholderFace_{
        cairo_user_font_face_create()};
    std::vector<ScaledFontPtr> placeholders_;
};

}  // namespace sullam::render
