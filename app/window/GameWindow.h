#pragma once
// The game's one window. It presents through its window surface in software: cairo
// draws straight into the surface's pixels. That starts faster and needs far less
// memory than a GPU renderer, and the drawing is the very one of the headless renders.
// The stage is scaled to fit the window, keeping its aspect, between bars.

#include "app/window/SdlHandles.h"
#include "display/Stage.h"
#include "display/render/Renderer.h"

#include <optional>
#include <string>

namespace sullam::window {

class GameWindow {
public:
    // Opens a resizable window for a stage of this size, shrunk to fit the display.
    // Throws std::runtime_error when no window can be opened.
    GameWindow(double stageWidth, double stageHeight, const std::string& title);

    SDL_Window* sdl() const { return window_.get(); }
    void setTitle(const std::string& title);
    // Gives the window the size of a stage (within the display) unless it has it.
    void fitToStage(double stageWidth, double stageHeight);

    // Makes the window's pixels and touches each of their pages, so that the first
    // draw does not pay for it: the first write to a fresh shared-memory surface costs
    // several times the drawing. Shows nothing; meant for the wait while the content
    // loads.
    void prepareSurface();

    // Draws the stage fitted into the window and shows it.
    void present(render::Renderer& renderer, const display::Stage& stage);

    // The stage point under a point of the window, or nothing in the bars.
    std::optional<display::Point> stagePointAt(int windowX, int windowY,
                                               const display::Stage& stage) const;

private:
    template <typename Paint>
    void paint(Paint&& paintInto);

    // Lives as long as the window: it is read when the window's surface is made.
    ScopedHint software_;
    // A click that gives the window the focus is a click: SDL drops one taken within
    // 10 ms of the focus, and when the loop is busy after the first frame (opening the
    // sound) it takes the focus and a player's first click together.
    ScopedHint clickThrough_;
    SdlWindowPtr window_;
};

}  // namespace sullam::window
