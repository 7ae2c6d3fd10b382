#pragma once
// The environment that the libraries read as SDL's video starts, set so that they skip
// work the game has no use for, and given back once the start is over.

#include <optional>
#include <string>
#include <vector>

namespace sullam::window {

// Sets, for the guard's life or until `restore`:
// - XCOMPOSEFILE to an empty table. The game takes no text input, so Xlib need not
//   parse the compose table (the keys that combine into one letter) as SDL opens the
//   display: ten milliseconds and more of the start. XMODIFIERS=@im=none does not stop
//   the parse, and SDL has no hint for it.
// - DBUS_SESSION_BUS_ADDRESS, only where there is no session bus to find (neither the
//   variable nor $XDG_RUNTIME_DIR/bus): SDL asks libdbus for the session bus at start,
//   and libdbus would then fork and run dbus-launch to start one. That child of a
//   process whose other threads are busy can hang, and SDL's start with it; and a bus
//   started for the game has nothing on it that the game could use. Where a bus runs,
//   nothing changes.
// The environment is the process's own: the guard must be made before any other thread
// starts, and `restore` called (or the guard destroyed) once they are joined again.
class StartUpEnvironment {
public:
    StartUpEnvironment();
    ~StartUpEnvironment();
    StartUpEnvironment(const StartUpEnvironment&) = delete;
    StartUpEnvironment& operator=(const StartUpEnvironment&) = delete;

    // Puts back the values the variables had before; the second call does nothing.
    void restore();

private:
    struct Saved {
        std::string name;
        std::optional<std::string> before;
    };
    void set(const char* name, const char* value);

    std::vector<Saved> saved_;
};

// Whether a session bus can be found from this environment without launching one.
bool sessionBusFindable();

}  // namespace sullam::window
