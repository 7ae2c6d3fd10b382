#pragma once
// Owning pointers for the C handles of the drawing libraries (cairo, Pango, GLib,
// librsvg, fontconfig). Each frees its handle with the library's own function; none
// holds state, so the pointers stay the size of a raw pointer.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <memory>

namespace sullam::render {

template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* handle) const noexcept {
        Free(handle);
    }
};

// Reference-counted GLib objects (layouts, contexts, SVG handles) drop one reference.
struct GObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

using CairoPtr = std::unique_ptr<cairo_t, FreeWith<cairo_destroy>>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, FreeWith<cairo_surface_destroy>>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, FreeWith<cairo_pattern_destroy>>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using PangoFontDescriptionPtr =
    std::unique_ptr<PangoFontDescription, FreeWith<pango_font_description_free>>;
using RsvgHandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using GErrorPtr = std::unique_ptr<GError, FreeWith<g_error_free>>;
using FcPatternPtr = std::unique_ptr<FcPattern, FreeWith<FcPatternDestroy>>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FreeWith<FcObjectSetDestroy>>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FreeWith<FcFontSetDestroy>>;

}  // namespace sullam::render
