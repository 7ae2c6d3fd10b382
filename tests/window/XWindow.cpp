/*
 * Drives another program's window by running xdotool and import as commands on the display named
 * in the environment, and opens Xlib directly where it needs the root window's id or sends a
 * client message. The window is first looked up by pid, and the id text found there goes into the
 * later commands. Each command runs under the same time limit, and one that fails in a window
 * operation becomes an exception with its error output.
 */
#include "tests/window/XWindow.h"

#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>

namespace sullam::wintest {
namespace {

// This covers a whole xdotool run, so a batch of clicks or sizes must fit in it together with its
// pauses: 150 clicks at 100 ms apart would use up the 15 seconds in sleep alone.
constexpr std::chrono::milliseconds commandLimit{15000};

std::string failure(const std::string& what, const CommandResult& r) {
    std::ostringstream s;
    s << what << (r.timedOut ? " timed out" : " failed (exit " + std::to_string(r.exitCode) + ")");
    if (!r.err.empty()) s << ": " << r.err;
    return s.str();
}

// xdotool's sleep takes seconds; three decimals keep each millisecond, so 50 ms becomes 0.050.
std::string seconds(std::chrono::milliseconds pause) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(3) << static_cast<double>(pause.count()) / 1000.0;
    return s.str();
}

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// A connection of the test's own to the display in `env`.
std::unique_ptr<Display, DisplayCloser> openDisplay(const ChildEnv& env) {
    const auto name = env.get("DISPLAY");
    // Without DISPLAY in the given environment, the null name makes Xlib fall back on the DISPLAY
    // of this process.
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name ? name->c_str() : nullptr));
    if (!display) throw std::runtime_error("cannot open the display " + name.value_or("(none)"));
    return display;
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
        // Success with no output counts as no window yet; when several windows match, the first id
        // is taken.
        if (r.ok() && (lines >> id)) return XWindow(id, env);
        // Asked on each round, so that the deadline is not waited out for a process that is gone.
        if (!process.running()) throw std::runtime_error("the game left before it showed a window");
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the game showed no window in " + std::to_string(limit.count()) +
                                     " ms; its threads stood here:\n" + stacksOf(process.pid()));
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
        // Every line with an equals sign is converted, whether its key is used or not, so a value
        // that does not start with a number makes stoi throw. WIDTH=550 sets g.width to 550.
        const int value = std::stoi(line.substr(eq + 1));
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    // A missing WIDTH or HEIGHT line leaves its field at 0 and ends here as well.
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
    // With --sync xdotool returns only after the window's size has changed; resizeAll leaves it
    // out and goes straight on.
    r = run({"xdotool", "windowsize", "--sync", id_, std::to_string(width), std::to_string(height)});
    if (!r.ok()) throw std::runtime_error(failure("xdotool windowsize", r));
}

void XWindow::click(int x, int y) const {
    auto r = run({"xdotool", "mousemove", "--window", id_, std::to_string(x),
                  std::to_string(y), "click", "1"});
    if (!r.ok()) throw std::runtime_error(failure("xdotool click", r));
}

void XWindow::clickAll(const std::vector<Pixel>& pixels, std::chrono::milliseconds pause) const {
    std::vector<std::string> argv{"xdotool"};
    for (const Pixel& p : pixels) {
        // Not "click": it sleeps 100 ms after each one.
        argv.insert(argv.end(), {"mousemove", "--window", id_, std::to_string(p.x), std::to_string(p.y),
                                 "mousedown", "1", "mouseup", "1"});
        // The sleep follows the last click too, so 3 pixels with a pause of 50 ms sleep for 150 ms
        // in all.
        if (pause.count() > 0) argv.insert(argv.end(), {"sleep", seconds(pause)});
    }
    auto r = run(argv);
    if (!r.ok()) throw std::runtime_error(failure("xdotool clicks", r));
}

void XWindow::resizeAll(const std::vector<Pixel>& sizes, std::chrono::milliseconds pause) const {
    std::vector<std::string> argv{"xdotool"};
    for (const Pixel& s : sizes) {
        argv.insert(argv.end(), {"windowsize", id_, std::to_string(s.x), std::to_string(s.y)});
        if (pause.count() > 0) argv.insert(argv.end(), {"sleep", seconds(pause)});
    }
    auto r = run(argv);
    if (!r.ok()) throw std::runtime_error(failure("xdotool windowsize", r));
}

void XWindow::pressKeys(const std::vector<std::string>& keys) const {
    // The pointer is moved in the same run, before the keys. The key names are appended last,
    // since xdotool takes the options of its key command ahead of them.
    std::vector<std::string> argv{"xdotool", "mousemove", "--window", id_, "1", "1", "key", "--delay", "20"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    auto r = run(argv);
    if (!r.ok()) throw std::runtime_error(failure("xdotool key", r));
}

void XWindow::clickAsTheFocusReturns(int x, int y) const {
    // The temporary connection lives to the end of this statement, which is long enough to read
    // the root window's id from it.
    const std::string root = std::to_string(DefaultRootWindow(openDisplay(env_).get()));
    // Both focus changes and the click are in one run, so no start of a new process comes between
    // them.
    auto r = run({"xdotool", "windowfocus", root, "windowfocus", id_, "mousemove", "--window", id_,
                  std::to_string(x), std::to_string(y), "mousedown", "1", "mouseup", "1"});
    if (!r.ok()) throw std::runtime_error(failure("xdotool windowfocus and click", r));
}

void XWindow::askToClose() const {
    const auto display = openDisplay(env_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::stoul(id_));
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // As a window manager does: to the window itself, with no event mask.
    XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
    // XSendEvent only queues the request; XSync sends it and waits until the server has handled
    // it, not until the program has reacted.
    XSync(display.get(), False);
}

void XWindow::screenshot(const std::filesystem::path& png) const {
    // The prefix makes ImageMagick write a 24-bit PNG whatever the extension of the path.
    auto r = run({"import", "-window", id_, "png24:" + png.string()});
    if (!r.ok()) throw std::runtime_error(failure("import -window " + id_, r));
}

}  // namespace sullam::wintest
