// sullam-floor-screen: the floor of the game's start with its drawing libraries. On
// one thread, with no content pack, no display tree and no caches, SDL opens a window
// of the stage's size and the start screen is drawn straight into its surface with
// cairo (shapes), librsvg (the pictures, read from the content folder) and Pango (the
// texts, in the pack's fonts); then it waits for events until it is asked to quit.
//
//   sullam-floor-screen CONTENT_DIR
//
// The screen is laid out here by hand after content/symbols/shell.toml and
// buttons.toml; it has the same pictures, texts, fonts and sizes as the game's start
// screen, so what the game takes above it is what its own machinery costs.

#include "bench/WaitForQuit.h"
#include "display/render/Deleters.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The game's own owning pointers: the floor pays for the same handles.
using sullam::render::FreeWith;
using WindowPtr = std::unique_ptr<SDL_Window, FreeWith<SDL_DestroyWindow>>;
using CairoPtr = sullam::render::CairoPtr;
using SurfacePtr = sullam::render::CairoSurfacePtr;
using PatternPtr = sullam::render::CairoPatternPtr;
using FontPtr = sullam::render::PangoFontDescriptionPtr;
using LayoutPtr = sullam::render::PangoLayoutPtr;
using SvgPtr = sullam::render::RsvgHandlePtr;

constexpr int width = 1280;
constexpr int height = 720;

struct Rgba {
    double r, g, b, a = 1;
};

Rgba hex(unsigned rgb, double a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

void svg(cairo_t* cr, const std::string& dir, const char* file, double x, double y, double w, double h) {
    const std::string path = dir + "/art/" + file;
    const SvgPtr picture(rsvg_handle_new_from_file(path.c_str(), nullptr));
    if (!picture) {
        std::fprintf(stderr, "sullam-floor-screen: cannot read %s\n", path.c_str());
        return;
    }
    const RsvgRectangle box{x, y, w, h};
    rsvg_handle_render_document(picture.get(), cr, &box, nullptr);
}

// A line of text centred in its box, as the game sets a label.
void text(cairo_t* cr, const char* words, const char* family, bool bold, double size, Rgba color,
          double x, double y, double w, double h) {
    const LayoutPtr layout(pango_cairo_create_layout(cr));
    const FontPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), family);
    pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_width(layout.get(), static_cast<int>(w * PANGO_SCALE));
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), words, -1);
    int inkW = 0, inkH = 0;
    pango_layout_get_pixel_size(layout.get(), &inkW, &inkH);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_move_to(cr, x, y + (h - inkH) / 2);
    pango_cairo_show_layout(cr, layout.get());
}

void ladder(cairo_t* cr, const std::string& dir, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.8, 0.8);
    cairo_push_group(cr);
    svg(cr, dir, "ladder.svg", 0, 0, 240, 600);
    for (int rung = 0; rung < 8; ++rung) {
        svg(cr, dir, "rung_lit.svg", 10, 540 - 68 * rung, 220, 56);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
    cairo_restore(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) {
    const double r = h / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, x + r, y + r, r, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void drawStartScreen(cairo_t* cr, const std::string& dir) {
    const Rgba night = hex(0x0b1a3a);
    cairo_set_source_rgb(cr, night.r, night.g, night.b);
    cairo_paint(cr);
    svg(cr, dir, "bg_night.svg", 0, 0, width, height);
    ladder(cr, dir, 120, 150);
    ladder(cr, dir, 968, 150);

    svg(cr, dir, "medallion.svg", 640 - 170, 212 - 170, 340, 340);
    text(cr, "سُلَّم", "Amiri", true, 136, hex(0x081330, 0xaa / 255.0), 640 - 196, 212 - 136, 400, 280);
    text(cr, "سُلَّم", "Amiri", true, 136, hex(0xffd86b), 640 - 200, 212 - 140, 400, 280);
    svg(cr, dir, "divider.svg", 400, 396, 480, 28);
    text(cr, "مسابقة في النصوص العربية", "Noto Naskh Arabic", false, 40, hex(0xfff4dc), 240, 420, 800, 72);
    text(cr, "ارتقِ درجةً درجةً حتى القمّة", "Noto Naskh Arabic", false, 28, hex(0xa9b8d9), 240, 484, 800, 52);

    const PatternPtr gold(cairo_pattern_create_linear(0, 556, 0, 556 + 84));
    const Rgba top = hex(0xffd86b), bottom = hex(0xe0a21b), ivory = hex(0xfff4dc);
    cairo_pattern_add_color_stop_rgb(gold.get(), 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gold.get(), 1, bottom.r, bottom.g, bottom.b);
    pill(cr, 480, 556, 320, 84);
    cairo_set_source(cr, gold.get());
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, ivory.r, ivory.g, ivory.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    text(cr, "ابدأ", "Noto Naskh Arabic", true, 42, night, 480, 556, 320, 84);
}

// Draws into the window's surface when its layout is cairo's; returns false otherwise.
bool present(SDL_Window* window, const std::string& dir) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    {
        const SurfacePtr target(cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24, surface->w, surface->h,
            surface->pitch));
        const CairoPtr cr(cairo_create(target.get()));
        drawStartScreen(cr.get(), dir);
        cairo_surface_flush(target.get());
    }
    SDL_UpdateWindowSurface(window);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sullam-floor-screen CONTENT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sullam-floor-screen: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        const WindowPtr window(
            SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
        if (!window || !present(window.get(), dir)) {
            std::fprintf(stderr, "sullam-floor-screen: no window surface to draw in (%s)\n", SDL_GetError());
            status = 1;
        } else {
            waitForQuit(window.get());
        }
    }
    SDL_Quit();
    return status;
}
