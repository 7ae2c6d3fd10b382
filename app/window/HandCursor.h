#pragma once
// The pointer's look: a hand over what can be clicked, an arrow elsewhere. Both
// cursors are made once; the system cursor is switched only when the look changes.

#include "app/window/SdlHandles.h"

#include <optional>

namespace sullam::window {

class HandCursor {
public:
    HandCursor();
    void show(bool hand);

private:
    SdlCursorPtr arrow_;
    SdlCursorPtr hand_;
    std::optional<bool> shown_;
};

}  // namespace sullam::window
