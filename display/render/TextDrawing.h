#pragma once
// The texts of the content and the styled-text labels, laid out with Pango (shaping,
// bidi, wrapping). A layout is made once per text and kept: the content does not
// change while the program runs, and laying out every frame would be far too slow.
// Pango lays a layout out again by itself only when the drawing scale changes.

#include "app/pack/ContentSet.h"
#include "display/TextLabel.h"
#include "display/render/Deleters.h"

#include <cairo.h>

#include <string>
#include <unordered_map>

namespace sullam::render {

class TextDrawing {
public:
    explicit TextDrawing(const pack::ContentSet& content) : content_(content) {}

    // In the text's (0,0,w,h) box: wrapped at w, centred vertically in h.
    void drawArt(cairo_t* cr, const pack::TextArt& text, double alpha);
    // In the label's box in its clip, inside its margin, from the top.
    void drawLabel(cairo_t* cr, const display::TextLabel& label, double alpha);

private:
    PangoLayout* artLayout(cairo_t* cr, const pack::TextArt& text);
    PangoLayout* labelLayout(cairo_t* cr, const display::TextLabel& label);
    const std::string& labelFamily(const std::string& family);

    const pack::ContentSet& content_;
    // Keyed by address: the content's texts live as long as the content.
    std::unordered_map<const pack::TextArt*, PangoLayoutPtr> artLayouts_;
    // Labels come and go with their clips, so they are keyed by what they show.
    std::unordered_map<std::string, PangoLayoutPtr> labelLayouts_;
    std::unordered_map<std::string, std::string> labelFamilies_;
};

}  // namespace sullam::render
