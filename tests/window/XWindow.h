#pragma once
// A top-level window on the test's X display, driven from outside as a person would:
// found by the pid of its program, clicked with the pointer, photographed.
// Uses xdotool and ImageMagick's import, each a short command.

#include "tests/window/Process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace sullam::wintest {

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class XWindow {
public:
    // Waits up to `limit` for a visible window of the process, and throws when none
    // shows in time or the process leaves first.
    static XWindow waitForWindowOf(ChildProcess& process, const ChildEnv& env,
                                   std::chrono::milliseconds limit);

    const std::string& id() const { return id_; }
    WindowGeometry geometry() const;
    std::string title() const;
    // Moves the window to the screen's top-left corner and asks for a new size, as a
    // person dragging the window's corner would.
    void resize(int width, int height) const;
    // A left click at a pixel of the window (relative to its top-left corner).
    void click(int x, int y) const;

    struct Pixel {
        int x = 0, y = 0;
    };
    // Left clicks at these pixels, one after another with `pause` between them, from one
    // xdotool run (a run per click would take most of the time).
    void clickAll(const std::vector<Pixel>& pixels, std::chrono::milliseconds pause) const;
    // Asks for each size in turn, `pause` apart, without waiting for the program to
    // follow, as a window manager does while a corner is dragged.
    void resizeAll(const std::vector<Pixel>& sizes, std::chrono::milliseconds pause) const;
    // Presses and releases keys with the pointer inside the window, which has the focus
    // on a display without a window manager. Names are xdotool's ("a", "Escape",
    // "alt+F4").
    void pressKeys(const std::vector<std::string>& keys) const;
    // Takes the focus away from the window and gives it back, and clicks at the pixel
    // at once, as a window manager does when a click on a window behind others raises
    // it: the program learns of the focus and of the click together.
    void clickAsTheFocusReturns(int x, int y) const;
    // Sends what a window manager sends when the close button is pressed: a
    // WM_PROTOCOLS client message with WM_DELETE_WINDOW. Throws when the display cannot
    // be opened.
    void askToClose() const;
    // Writes what the window shows to a PNG; throws when import fails.
    void screenshot(const std::filesystem::path& png) const;

private:
    XWindow(std::string id, ChildEnv env) : id_(std::move(id)), env_(std::move(env)) {}
    CommandResult run(const std::vector<std::string>& argv) const;

    std::string id_;
    ChildEnv env_;
};

// Throws with the package to install when xdotool or import are missing.
void requireXTools();

}  // namespace sullam::wintest
