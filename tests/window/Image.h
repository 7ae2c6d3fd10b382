#pragma once
// PNG pictures as the real-window test compares them: a screenshot of the window
// against a headless render of the same state, channel by channel.

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sullam::wintest {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A PNG read with cairo, as 32-bit pixels; nothing when the file cannot be read.
Surface loadPng(const std::filesystem::path& file);

struct ImageDiff {
    bool sameSize = false;
    double meanAbs[3] = {0, 0, 0};  // mean absolute difference of red, green, blue (0..255)
    double farShare = 0;            // share of pixels with a channel more than `far` apart

    std::string describe() const;
};

struct Tolerance {
    double meanAbs = 2.0;   // per channel
    int far = 40;           // a channel difference above this makes a pixel "far"
    double farShare = 0.01;
};

ImageDiff compareImages(cairo_surface_t* a, cairo_surface_t* b, const Tolerance& tolerance = {});
bool withinTolerance(const ImageDiff& diff, const Tolerance& tolerance = {});

}  // namespace sullam::wintest
