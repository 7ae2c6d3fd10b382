/*
 * Pairs each change to SDL's process-wide state with a destructor that undoes it.
 */
#include "app/window/SdlHandles.h"

#include <cstring>
#include <stdexcept>

namespace sullam::window {

SdlVideo::SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_Init can succeed on these drivers without a display. A throwing constructor never
    // reaches the destructor, hence SDL_Quit here.
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        throw std::runtime_error("cannot open the display: there is none to show a window on");
    }
    SDL_StopTextInput();
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

ScopedHint::ScopedHint(const char* name, const char* value) : name_(name) {
    if (const char* before = SDL_GetHint(name)) {
        // Copied, because SDL_SetHint below may free the string SDL_GetHint returned.
        before_ = before;
    }
    SDL_SetHint(name, value);
}

ScopedHint::~ScopedHint() {
    if (before_) {
        SDL_SetHint(name_, before_->c_str());
    } else {
        SDL_ResetHint(name_);
    }
}

}  // namespace sullam::window
