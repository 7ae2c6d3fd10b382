/*
 * Opens and sizes the SDL window, paints the stage into its surface through cairo, and maps window
 * positions back to stage points. Sizing goes through windowSizeFor(), both at opening and when
 * the real stage size is known. Painting goes through paint(), which draws directly into the
 * window's pixels when cairo knows their layout and through a separate image when it does not.
 * Drawing and pointer mapping both work in pixels, which can differ from window coordinates.
 */
#include "app/window/GameWindow.h"

#include "display/render/Deleters.h"
#include "display/render/Fit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sullam::window {
namespace {

// The share of the display a window of a big stage may take at most.
constexpr double displayShare = 0.9;
constexpr int minimumSide = 160;

struct Size {
    int width = 0, height = 0;
};

// Without a window yet, the first display is measured; a failed display lookup, which SDL reports
// as a negative index, falls back to it too. If the bounds cannot be read, the scale stays 1.
Size windowSizeFor(SDL_Window* window, double stageWidth, double stageHeight) {
    double scale = 1;
    SDL_Rect usable{};
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        // One scale for both sides keeps the aspect, and the 1.0 keeps a small stage from being
        // enlarged. A 2000x1000 stage on a usable 1920x1040 gets min(1, 0.864, 0.936), so the
        // window is 1728x864.
        scale = std::min({1.0, displayShare * usable.w / stageWidth,
                          displayShare * usable.h / stageHeight});
    }
    return {std::max(minimumSide, static_cast<int>(std::lround(stageWidth * scale))),
            std::max(minimumSide, static_cast<int>(std::lround(stageHeight * scale)))};
}

// The cairo format that has the same memory layout as the surface, if there is one.
std::optional<cairo_format_t> sameLayout(const SDL_Surface& surface) {
    std::optional<cairo_format_t> format;
    if (surface.format->format == SDL_PIXELFORMAT_RGB888) {
        format = CAIRO_FORMAT_RGB24;  // 32-bit words 0x00RRGGBB, as SDL's XRGB8888
    } else if (surface.format->format == SDL_PIXELFORMAT_ARGB8888) {
        format = CAIRO_FORMAT_ARGB32;  // drawn opaque, so premultiplying changes nothing
    }
    // Cairo refuses pixel rows that are not 4-byte aligned or are too short for the width; such a
    // surface takes the slower path in paint().
    if (format && (surface.pitch % 4 != 0 ||
                   surface.pitch < cairo_format_stride_for_width(*format, surface.w))) {
        format.reset();
    }
    return format;
}

}  // namespace

// The hints are members declared before the window, so they are set by the time it is created and
// outlast it on destruction.
GameWindow::GameWindow(double stageWidth, double stageHeight, const std::string& title)
    : software_(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"), clickThrough_(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1") {
    const Size size = windowSizeFor(nullptr, stageWidth, stageHeight);
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height, SDL_WINDOW_RESIZABLE));
    if (!window_) {
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_.get(), minimumSide, minimumSide);
}

void GameWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

void GameWindow::fitToStage(double stageWidth, double stageHeight) {
    // Measured on the display the window is actually on, which need not be the first one assumed
    // at opening.
    const Size wanted = windowSizeFor(window_.get(), stageWidth, stageHeight);
    Size now;
    SDL_GetWindowSize(window_.get(), &now.width, &now.height);
    if (now.width != wanted.width || now.height != wanted.height) {
        SDL_SetWindowSize(window_.get(), wanted.width, wanted.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

// Runs the given drawing function with a cairo context and the surface's size in pixels, then
// shows the result. A surface that is absent, empty or cannot be locked means that nothing is
// drawn or shown.
template <typename Paint>
void GameWindow::paint(Paint&& paintInto) {
    // Fetched anew each time: after a resize SDL makes a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        return;
    }
    if (const auto format = sameLayout(*surface)) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            return;
        }
        {
            const render::CairoSurfacePtr target(cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(surface->pixels), *format, surface->w, surface->h,
                surface->pitch));
            {
                // The inner scope ends the context before the flush, and the outer one ends the
                // cairo surface before the unlock, because it points into SDL's pixels.
                const render::CairoPtr cr(cairo_create(target.get()));
                paintInto(cr.get(), surface->w, surface->h);
            }
            cairo_surface_flush(target.get());
        }
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
    } else {
        // Any other layout: draw aside and let SDL convert the pixels.
        const render::CairoSurfacePtr image(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h));
        {
            const render::CairoPtr cr(cairo_create(image.get()));
            paintInto(cr.get(), surface->w, surface->h);
        }
        // Cairo may hold back drawing, so it is flushed before SDL reads the pixels.
        cairo_surface_flush(image.get());
        // The view borrows the image's pixels without copying them. Declared after the image, it
        // is destroyed first.
        const SdlSurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(image.get()), surface->w, surface->h, 32,
            cairo_image_surface_get_stride(image.get()), SDL_PIXELFORMAT_RGB888));
        if (view) {
            SDL_BlitSurface(view.get(), nullptr, surface, nullptr);
        }
    }
    SDL_UpdateWindowSurface(window_.get());
}

void GameWindow::prepareSurface() {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_.get())) {
        SDL_FillRect(surface, nullptr, 0);
    }
}

void GameWindow::present(render::Renderer& renderer, const display::Stage& stage) {
    paint([&](cairo_t* cr, int width, int height) { renderer.drawFitted(cr, stage, width, height); });
}

std::optional<display::Point> GameWindow::stagePointAt(int windowX, int windowY,
                                                       const display::Stage& stage) const {
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    SDL_GetWindowSizeInPixels(window_.get(), &pixelsWide, &pixelsHigh);
    // Guards the divisions below against a window without size.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Events come in window coordinates, the drawing is in pixels (they differ on a
    // high-density display). The pointer's hot spot is the pixel's centre.
    const double x = (windowX + 0.5) * pixelsWide / width;
    // In a window 600 units high with 1200 pixels, y 100 becomes 100.5 * 1200 / 600 = 201.
    const double y = (windowY + 0.5) * pixelsHigh / height;
    return render::Fit::of(stage.width(), stage.height(), pixelsWide, pixelsHigh).toStage({x, y});
}

}  // namespace sullam::window
