/*
 * Renders a stage into a cairo image in memory and streams it as PNG to a file, handing failures
 * back as text. The drawing is done before the file is opened, so a stage without a size or a
 * surface that cannot be made touches no file. Once opened, the file belongs to writeOpened, which
 * closes it on success and failure alike, and only then is an unfinished result deleted.
 */
#include "tools/PngFile.h"

#include "display/render/Deleters.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace sullam::tools {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// What cairo's writer hands over, and the first error of the stream.
struct PngSink {
    std::FILE* file;
    int error = 0;
};

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PngSink*>(closure);
    errno = 0;
    // A short count is a failure. The errno is kept in the sink because the status returned to
    // cairo cannot carry it.
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->error = errno != 0 ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string because(int error) { return std::strerror(error); }

// Writes to a file opened for it; the caller removes what is left on a failure.
std::optional<std::string> writeOpened(FilePtr out, cairo_surface_t* surface) {
    PngSink sink{out.get()};
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeChunk, &sink);
    // This goes before cairo's status, which would only say that writing failed, while the sink
    // knows the cause.
    if (sink.error != 0) {
        return "cannot write the file: " + because(sink.error);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::string("cannot encode the picture: ") + cairo_status_to_string(status);
    }
    // A full disk often shows only when the last buffer goes out, or at the close.
    errno = 0;
    if (std::fflush(out.get()) != 0) {
        return "cannot write the file: " + because(errno != 0 ? errno : EIO);
    }
    errno = 0;
    // release() gives up ownership first, so that the deleter does not close the file a second
    // time.
    if (std::fclose(out.release()) != 0) {
        return "cannot close the file: " + because(errno != 0 ? errno : EIO);
    }
    return std::nullopt;
}

std::optional<std::string> writeFile(cairo_surface_t* surface, const std::filesystem::path& file) {
    errno = 0;
    FilePtr out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return "cannot open the file: " + because(errno != 0 ? errno : EIO);
    }
    std::optional<std::string> problem = writeOpened(std::move(out), surface);
    if (problem) {
        // What is left is no picture; a device such as /dev/full stays.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) {
            std::filesystem::remove(file, ignored);
        }
    }
    return problem;
}

}  // namespace

std::optional<std::string> writePng(const display::Stage& stage, render::Renderer& renderer,
                                    const std::filesystem::path& file) {
    // Rounded to the nearest pixel: 549.6 becomes 550, while 0.4 becomes 0 and is refused below.
    const int width = static_cast<int>(std::lround(stage.width()));
    const int height = static_cast<int>(std::lround(stage.height()));
    if (width <= 0 || height <= 0) {
        return "the stage has no size";
    }
    const render::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return std::string("cannot make the picture: ") + cairo_status_to_string(cairo_surface_status(surface.get()));
    }
    {
        // The context is destroyed at the end of this block, before the surface is flushed and its
        // pixels are encoded.
        const render::CairoPtr cr(cairo_create(surface.get()));
        renderer.drawFitted(cr.get(), stage, width, height);
    }
    cairo_surface_flush(surface.get());
    return writeFile(surface.get(), file);
}

}  // namespace sullam::tools
