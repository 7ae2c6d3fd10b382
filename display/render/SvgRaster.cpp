#include "display/render/SvgRaster.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace sullam::render {
namespace {

// Below this many pixels one thread is quicker than starting others.
constexpr long minPixelsForBands = 256L * 1024;
constexpr int minRowsPerBand = 48;
// Each band past the first parses the picture again, and its thread keeps an allocator
// of its own: at 1280 x 720 four bands draw the background while the first screen's
// texts are laid out, and eight only cost a megabyte more.
constexpr unsigned maxBands = 4;

}  // namespace

RsvgHandlePtr readSvg(std::string_view bytes, GError** error) {
    // The stream borrows the bytes; the handle has read them all when it is made.
    const std::unique_ptr<GInputStream, GObjectUnref> stream(
        g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr));
    return RsvgHandlePtr(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, error));
}

void renderSvg(cairo_t* cr, RsvgHandle* picture, double w, double h) {
    // A document that fails half-way leaves what it drew; there is nothing better to show.
    const RsvgRectangle viewport{0, 0, w, h};
    GError* raw = nullptr;
    rsvg_handle_render_document(picture, cr, &viewport, &raw);
    const GErrorPtr error(raw);
}

void rasteriseSvg(RsvgHandle* picture, std::string_view bytes, double w, double h, cairo_surface_t* surface,
                  const cairo_matrix_t& placement) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const int bands = static_cast<long>(width) * height < minPixelsForBands
                          ? 1
                          : std::clamp(static_cast<int>(std::min(cores, maxBands)), 1,
                                       std::max(1, height / minRowsPerBand));
    // Each band is a surface of its own over its rows of the pixels, so the threads
    // share no cairo object, only memory that none of the others touches.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const auto drawBand = [&](int band, RsvgHandle* handle) {
        const int top = height * band / bands;
        const int bottom = height * (band + 1) / bands;
        const CairoSurfacePtr rows(cairo_image_surface_create_for_data(
            pixels + static_cast<std::ptrdiff_t>(top) * stride, CAIRO_FORMAT_ARGB32, width,
            bottom - top, stride));
        const CairoPtr cr(cairo_create(rows.get()));
        cairo_translate(cr.get(), 0, -top);
        cairo_transform(cr.get(), &placement);
        renderSvg(cr.get(), handle, w, h);
    };
    std::vector<char> unread(static_cast<std::size_t>(bands), 0);
    {
        std::vector<std::jthread> helpers;
        for (int band = 1; band < bands; ++band) {
            helpers.emplace_back([&, band] {
                const RsvgHandlePtr copy = readSvg(bytes);
                if (copy) {
                    drawBand(band, copy.get());
                } else {
                    unread[static_cast<std::size_t>(band)] = 1;
                }
            });
        }
        drawBand(0, picture);
    }  // the helpers are joined here
    for (int band = 1; band < bands; ++band) {
        if (unread[static_cast<std::size_t>(band)] != 0) {
            drawBand(band, picture);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace sullam::render
