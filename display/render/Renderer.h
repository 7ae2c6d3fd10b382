#pragma once
// Draws the display tree with cairo (shapes), Pango (texts: shaping, bidi, wrapping)
// and librsvg (pictures). The same code draws the window and the headless renders,
// so a screenshot of the window and a render of the same state match.

#include "pack/ContentSet.h"
#include "display/Stage.h"
#include "display/render/Deleters.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sullam::render {

class Renderer {
public:
    explicit Renderer(const pack::ContentSet& content);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the whole stage into `cr`, whose user space is the stage's logical
    // coordinates (the caller has set any scale). The first draw rasterises the
    // pictures it shows on several threads at once, the rest on one.
    void draw(cairo_t* cr, const display::Stage& stage);

    // Draws the stage into a target of `width` x `height` device pixels: scaled to fit,
    // keeping its aspect, centred, the rest filled with the stage's background.
    void drawFitted(cairo_t* cr, const display::Stage& stage, int width, int height);

    // Takes over a picture that was already read and parsed (see SvgDrawing::adopt).
    void adoptPicture(const std::string& path, std::string bytes, RsvgHandlePtr handle);

private:
    // The first draw's pass with an empty clip: it rasterises the pictures on threads.
    void rasteriseAhead(cairo_t* cr, const display::Stage& stage);

    struct Caches;
    std::unique_ptr<Caches> caches_;
    bool drawnOnce_ = false;
};

// Writes the stage at `width` x `height` pixels (fitted as in the window) to a PNG.
// Returns false when the file cannot be written.
bool renderToPng(const display::Stage& stage, Renderer& renderer,
                 const std::filesystem::path& file, int width, int height);

// The installed family that `family` names (as fontconfig spells it; the names are
// compared without regard to case), or nothing when no installed font has that family
// name. An alias such as "sans-serif" is not an installed family.
std::optional<std::string> resolveFontFamily(const std::string& family);

}  // namespace sullam::render
