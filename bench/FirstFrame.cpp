// sullam-first-frame: how long a program takes from its start to the first frame it
// shows. Used by scripts/measure-start on a private X server:
//
//   sullam-first-frame --display :N [--hold-ms M] [--until painted|drawn] -- COMMAND...
//
// Starts COMMAND with DISPLAY set, watches the display for the first window mapped,
// and grabs that window's pixels every millisecond until it shows more than one colour
// (the server runs with a black root, so an undrawn window is one colour), or, with
// `--until painted`, anything but black (for a window that only clears to a colour). Then it lets
// the program run for M ms, asks the window's owner (the _NET_WM_PID of the window,
// which must be COMMAND or its child) to close, and waits for COMMAND. Prints
// "map_ms=…" (the window is mapped), "painted_ms=…" (it shows anything but black, such
// as a plain background) and "first_frame_ms=…" (a drawn screen); exits 0 when a
// drawn screen (or, with `--until painted`, a painted one) was seen and COMMAND left
// with status 0.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct DisplayDeleter {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// Xlib reports errors through one process-wide handler; while a grab may meet a window
// that just went away, errors are ignored (XGetImage then returns nothing), and the
// former handler comes back afterwards.
class IgnoreXErrors {
public:
    IgnoreXErrors() : previous_(XSetErrorHandler(&ignore)) {}
    ~IgnoreXErrors() { XSetErrorHandler(previous_); }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }
    XErrorHandler previous_;
};

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Waits for the next event until `deadline`; false when none came.
bool nextEvent(Display* d, XEvent& ev, Clock::time_point deadline) {
    while (XPending(d) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd pfd{ConnectionNumber(d), POLLIN, 0};
        poll(&pfd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(d, &ev);
    return true;
}

struct Look {
    bool painted = false;  // something but the black of the root
    bool drawn = false;    // more than one colour
};

// Every other pixel of every other row is enough to see a drawn screen.
Look look(Display* d, Window w) {
    Look seen;
    XWindowAttributes attrs;
    if (XGetWindowAttributes(d, w, &attrs) == 0 || attrs.map_state != IsViewable) return seen;
    std::unique_ptr<XImage, ImageDeleter> image(
        XGetImage(d, w, 0, 0, static_cast<unsigned>(attrs.width), static_cast<unsigned>(attrs.height),
                  AllPlanes, ZPixmap));
    if (!image) return seen;
    const unsigned long first = XGetPixel(image.get(), 0, 0);
    seen.painted = first != 0;
    for (int y = 0; y < attrs.height && !seen.drawn; y += 2)
        for (int x = 0; x < attrs.width && !seen.drawn; x += 2) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            seen.painted = seen.painted || pixel != 0;
            seen.drawn = pixel != first;
        }
    return seen;
}

std::optional<pid_t> windowPid(Display* d, Window w) {
    const Atom property = XInternAtom(d, "_NET_WM_PID", True);
    if (property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success || data == nullptr)
        return std::nullopt;
    std::optional<pid_t> pid;
    if (format == 32 && items == 1) {
        unsigned long value = 0;
        std::memcpy(&value, data, sizeof value);  // Xlib hands 32-bit items out as longs
        pid = static_cast<pid_t>(value);
    }
    XFree(data);
    return pid;
}

std::optional<pid_t> parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const auto close = line.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return std::nullopt;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) return std::nullopt;
    return static_cast<pid_t>(ppid);
}

// The only child of `pid`, if it has exactly one.
std::optional<pid_t> onlyChildOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (long c = 0; list >> c;) children.push_back(static_cast<pid_t>(c));
    if (children.size() != 1) return std::nullopt;
    return children.front();
}

std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

int usage() {
    std::cerr << "usage: sullam-first-frame --display :N [--hold-ms M] [--until painted|drawn] -- "
                 "COMMAND...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string displayName;
    long holdMs = 1000;
    bool untilPainted = false;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--display" && i + 1 < argc) {
            displayName = argv[++i];
        } else if (arg == "--hold-ms" && i + 1 < argc) {
            holdMs = std::stol(argv[++i]);
        } else if (arg == "--until" && i + 1 < argc) {
            const std::string until = argv[++i];
            if (until != "painted" && until != "drawn") return usage();
            untilPainted = until == "painted";
        } else if (arg == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        } else {
            return usage();
        }
    }
    if (displayName.empty() || command.empty()) return usage();

    std::unique_ptr<Display, DisplayDeleter> display(XOpenDisplay(displayName.c_str()));
    if (!display) {
        std::cerr << "cannot open display " << displayName << "\n";
        return 1;
    }
    Display* d = display.get();
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // A window that has not drawn yet shows what the screen had there (SDL's windows
    // have no background of their own), which may be the last frame of the program
    // measured before. The root is painted black again first.
    XClearWindow(d, DefaultRootWindow(d));
    XSync(d, False);
    IgnoreXErrors ignoreErrors;

    const auto t0 = Clock::now();
    const pid_t child = spawn(command, displayName);
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    const auto deadline = t0 + 60s;
    Window window = None;
    XEvent ev;
    while (window == None && nextEvent(d, ev, deadline))
        if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(d)) window = ev.xmap.window;
    bool ok = window != None;
    if (ok) {
        std::cout << "map_ms=" << msSince(t0) << "\n";
        bool painted = false;
        while (Clock::now() < deadline) {
            const Look seen = look(d, window);
            if (seen.painted && !painted) std::cout << "painted_ms=" << msSince(t0) << "\n";
            painted = painted || seen.painted;
            if ((ok = untilPainted ? seen.painted : seen.drawn)) break;
            std::this_thread::sleep_for(1ms);
        }
        if (ok && !untilPainted) std::cout << "first_frame_ms=" << msSince(t0) << "\n";
    }
    if (!ok) std::cerr << "no frame was shown within a minute\n";
    std::cout.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));

    // Only the program started here, or its own child (under /usr/bin/time), is asked
    // to leave.
    pid_t owner = child;
    if (auto pid = window != None ? windowPid(d, window) : std::nullopt;
        pid && (*pid == child || parentOf(*pid) == child))
        owner = *pid;
    else if (auto only = onlyChildOf(child))
        owner = *only;
    kill(owner, SIGTERM);
    auto status = waitExit(child, 20s);
    if (!status) {
        std::cerr << "the program did not leave when asked; killing it\n";
        if (owner != child) kill(owner, SIGKILL);
        kill(child, SIGKILL);
        status = waitExit(child, 5s);
        return 1;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::cerr << "the program left with status " << *status << "\n";
        return 1;
    }
    return ok ? 0 : 1;
}
