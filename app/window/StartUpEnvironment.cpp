/*
 * Overrides environment variables for a while and then puts them back. The constructor makes each
 * change through set, which records the old value first; restore replays those records, from the
 * destructor at the latest.
 */
#include "app/window/StartUpEnvironment.h"

#include <cstdlib>
#include <filesystem>

namespace sullam::window {
namespace {

bool setAndNotEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool sessionBusFindable() {
    if (setAndNotEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    // Where libdbus looks next, before it would launch a bus.
    if (!setAndNotEmpty("XDG_RUNTIME_DIR")) {
        return false;
    }
    // With an error code passed, a missing path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_socket(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus", error);
}

StartUpEnvironment::StartUpEnvironment() {
    set("XCOMPOSEFILE", "/dev/null");
    if (!sessionBusFindable()) {
        // libdbus knows no transport of that name and refuses the address at once.
        set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

StartUpEnvironment::~StartUpEnvironment() { restore(); }

void StartUpEnvironment::set(const char* name, const char* value) {
    // nullopt means unset, so restore removes the variable; an empty value comes back empty.
    Saved saved{name, std::nullopt};
    if (const char* before = std::getenv(name)) {
        saved.before = before;
    }
    saved_.push_back(std::move(saved));
    setenv(name, value, 1);
}

void StartUpEnvironment::restore() {
    // Forward order works while each name is set once; a second record would bring back the
    // override.
    for (const Saved& saved : saved_) {
        if (saved.before) {
            setenv(saved.name.c_str(), saved.before->c_str(), 1);
        } else {
            unsetenv(saved.name.c_str());
        }
    }
    saved_.clear();
}

}  // namespace sullam::window
