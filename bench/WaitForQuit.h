#pragma once
// What the reference programs do once their first frame is shown: wait, at rest, until
// they are asked to quit, showing the window's surface again when it is exposed.

#include <SDL.h>

inline void waitForQuit(SDL_Window* window) {
    for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
}
