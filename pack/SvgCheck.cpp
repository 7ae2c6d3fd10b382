#include "pack/SvgCheck.h"

#include "pack/Limits.h"
#include "pack/MediaChecks.h"
#include "pack/PackFiles.h"

#include <librsvg/rsvg.h>

#include <memory>

namespace sullam::pack {
namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using StreamPtr = std::unique_ptr<GInputStream, ObjectUnref>;
using HandlePtr = std::unique_ptr<RsvgHandle, ObjectUnref>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

}  // namespace

std::optional<std::string> parseSvgFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error || bytes > loading::kMaxSvgBytes) {
        return std::string(error ? "it cannot be read" : "it is too large");
    }
    const auto text = loading::readWhole(file);
    if (!text) {
        return std::string("it cannot be read");
    }
    if (auto problem = loading::svgDeclarationProblem(*text)) {
        return problem;
    }
    // From memory, with no base file: references to other files cannot be followed.
    const StreamPtr stream(g_memory_input_stream_new_from_data(
        text->data(), static_cast<gssize>(text->size()), nullptr));
    GError* raw = nullptr;
    const HandlePtr handle(rsvg_handle_new_from_stream_sync(stream.get(), nullptr,
                                                            RSVG_HANDLE_FLAGS_NONE, nullptr, &raw));
    const ErrorPtr failure(raw);
    if (!handle) {
        std::string why = failure != nullptr && failure->message != nullptr ? failure->message
                                                                             : "librsvg cannot parse it";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
            why.pop_back();  // the report puts one problem on one line
        }
        return why;
    }
    return std::nullopt;
}

}  // namespace sullam::pack
