#pragma once
// The window's life after the start: pointer clicks and moves go to the stage, the
// clock ticks while something plays, and the window is drawn only when the stage
// changed or the window needs it. At rest the loop sleeps in SDL_WaitEvent and takes
// no processor time.

#include "app/window/FrameClock.h"
#include "app/window/GameWindow.h"
#include "app/window/HandCursor.h"
#include "display/Stage.h"
#include "display/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace sullam::window {

class EventLoop {
public:
    EventLoop(GameWindow& window, display::Stage& stage, render::Renderer& renderer);
    // Returns when the window is closed or the program is asked to quit. `afterFirstFrame`
    // runs once the first frame is shown: work that the player need not wait for.
    void run(const std::function<void()>& afterFirstFrame = {});

private:
    bool waitForEvent(SDL_Event& event, bool animating);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void redrawIfChanged();
    void updateCursor();

    GameWindow& window_;
    display::Stage& stage_;
    render::Renderer& renderer_;
    FrameClock clock_;
    HandCursor cursor_;
    std::optional<std::pair<int, int>> pointer_;  // in window coordinates, while inside
    std::uint64_t drawnRevision_ = 0;
    bool windowNeedsDrawing_ = true;
    bool quit_ = false;
};

}  // namespace sullam::window
