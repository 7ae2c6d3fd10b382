#include "tests/window/XWindow.h"

#include <sstream>
#include <stdexcept>
#include <thread>

namespace sullam::wintest {
namespace {

constexpr std::chrono::milliseconds commandLimit{15000};

std::string failure(const std::string& what, const CommandResult& r) {
    std::ostringstream s;
    s << what << (r.timedOut ? " timed out" : " failed (exit " + std::to_string(r.exitCode) + ")");
    if (!r.err.empty()) s << ": " << r.err;
    return s.str();
}

}  // namespace

void requireXTools() {
    if (!findOnPath("xdotool"))
        throw std::runtime_error("xdotool is not installed (Debian package xdotool; scripts/test installs it)");
    if (!findOnPath("import"))
        throw std::runtime_error("import is not installed (Debian package imagemagick; scripts/test installs it)");
}

XWindow XWindow::waitForWindowOf(ChildProcess& process, const ChildEnv& env,
                                 std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Without --sync: xdotool answers at once, with status 1 while there is none.
        auto r = runCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(process.pid())},
                            env, commandLimit);
        std::istringstream lines(r.out);
        std::string id;
        if (r.ok() && (lines >> id)) return XWindow(id, env);
        if (!process.running()) throw std::runtime_error("the game left before it showed a window");
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the game showed no window in " +
                                     std::to_string(limit.count()) + " ms");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

CommandResult XWindow::run(const std::vector<std::string>& argv) const {
    return runCommand(argv, env_, commandLimit);
}

WindowGeometry XWindow::geometry() const {
    auto r = run({"xdotool", "getwindowgeometry", "--shell", id_});
    if (!r.ok()) throw std::runtime_error(failure("xdotool getwindowgeometry", r));
    WindowGeometry g;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::stoi(line.substr(eq + 1));
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    if (g.width <= 0 || g.height <= 0)
        throw std::runtime_error("no window size in: " + r.out);
    return g;
}

std::string XWindow::title() const {
    auto r = run({"xdotool", "getwindowname", id_});
    if (!r.ok()) throw std::runtime_error(failure("xdotool getwindowname", r));
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
}

void XWindow::resize(int width, int height) const {
    // To the screen's corner first: import only sees what lies on the screen.
    auto r = run({"xdotool", "windowmove", "--sync", id_, "0", "0"});
    if (!r.ok()) throw std::runtime_error(failure("xdotool windowmove", r));
    r = run({"xdotool", "windowsize", "--sync", id_, std::to_string(width), std::to_string(height)});
    if (!r.ok()) throw std::runtime_error(failure("xdotool windowsize", r));
}

void XWindow::click(int x, int y) const {
    auto r = run({"xdotool", "mousemove", "--window", id_, std::to_string(x),
                  std::to_string(y), "click", "1"});
    if (!r.ok()) throw std::runtime_error(failure("xdotool click", r));
}

void XWindow::screenshot(const std::filesystem::path& png) const {
    auto r = run({"import", "-window", id_, "png24:" + png.string()});
    if (!r.ok()) throw std::runtime_error(failure("import -window " + id_, r));
}

}  // namespace sullam::wintest
