#pragma once
// Owning pointers for SDL handles, and the guards of SDL's process-wide state: the
// library itself and its hints.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace sullam::window {

template <auto Free>
struct SdlFree {
    template <typename T>
    void operator()(T* handle) const noexcept {
        Free(handle);
    }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlFree<SDL_DestroyWindow>>;
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlFree<SDL_FreeCursor>>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlFree<SDL_FreeSurface>>;

// SDL's video, initialised for the guard's life, with text input off. Throws std::runtime_error when there
// is no display to open: SDL would fall back to drawing off screen, and the game would
// run where nobody can see it.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// A hint set for the guard's life; the value it had before comes back afterwards.
class ScopedHint {
public:
    ScopedHint(const char* name, const char* value);
    ~ScopedHint();
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

}  // namespace sullam::window
