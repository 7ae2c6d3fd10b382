// sullam-bare-window: the floor of a window's start on this stack. SDL's video starts,
// a window of the stage's size opens and presents one colour through its surface, as
// the game's window does, and then waits for events until it is asked to quit. Nothing
// else is loaded: what the game takes above this is its own.

#include "bench/WaitForQuit.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

constexpr int width = 1280;
constexpr int height = 720;

}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sullam-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        const std::unique_ptr<SDL_Window, WindowDeleter> window(
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window.get()) : nullptr;
        if (surface == nullptr) {
            std::fprintf(stderr, "sullam-bare-window: %s\n", SDL_GetError());
            status = 1;
        } else {
            // The game's own background colour, so that only the drawing differs.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x0b, 0x1a, 0x3a));
            SDL_UpdateWindowSurface(window.get());
            waitForQuit(window.get());
        }
    }
    SDL_Quit();
    return status;
}
