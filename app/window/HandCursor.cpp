#include "app/window/HandCursor.h"

namespace sullam::window {

HandCursor::HandCursor()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

void HandCursor::show(bool hand) {
    if (shown_ == hand) {
        return;
    }
    // Without a cursor of that kind the system one stays; the game works without it.
    if (SDL_Cursor* cursor = hand ? hand_.get() : arrow_.get()) {
        SDL_SetCursor(cursor);
    }
    shown_ = hand;
}

}  // namespace sullam::window
