/*
 * Alternates between waiting for events and advancing the stage, with at most one drawing per
 * round of the loop. A round takes in the queued events, runs the ticks the clock reports as due,
 * then draws, so one picture covers the effects of them all. The event handlers pass clicks on and
 * set flags but never draw themselves.
 */
#include "app/window/EventLoop.h"

#include <chrono>

namespace sullam::window {

EventLoop::EventLoop(GameWindow& window, display::Stage& stage, render::Renderer& renderer)
    : window_(window), stage_(stage), renderer_(renderer), clock_(stage.fps()) {}

void EventLoop::run(const std::function<void()>& afterFirstFrame) {
    bool wasAnimating = false;
    redrawIfChanged();
    if (afterFirstFrame) {
        afterFirstFrame();
    }
    while (!quit_) {
        const bool animating = stage_.animating();
        // The clock is not read while the stage rests, so its next tick lies far in the past when
        // play begins. Without the restart the first round would run a burst of catch-up ticks at
        // once.
        if (animating && !wasAnimating) {
            clock_.restart(FrameClock::Clock::now());
        }
        wasAnimating = animating;

        SDL_Event event;
        if (waitForEvent(event, animating)) {
            handle(event);
            // Empties the queue before drawing, so that a run of pointer moves or resizes costs
            // one redraw instead of one each.
            while (!quit_ && SDL_PollEvent(&event) != 0) {
                handle(event);
            }
        }
        if (quit_) {
            break;
        }
        if (animating) {
            const int ticks = clock_.dueTicks(FrameClock::Clock::now());
            // A tick may end the play, so the remaining due ticks are dropped then.
            for (int i = 0; i < ticks && stage_.animating(); ++i) {
                stage_.tick();
            }
        }
        redrawIfChanged();
    }
}

bool EventLoop::waitForEvent(SDL_Event& event, bool animating) {
    if (!animating) {
        if (SDL_WaitEvent(&event) != 0) {
            return true;
        }
        SDL_Delay(10);  // the event queue failed; do not spin on it
        return false;
    }
    const auto left = clock_.untilNextTick(FrameClock::Clock::now());
    // Rounded up: waking a little early would only mean waiting again for nothing.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // A tick already due must not block: a negative timeout can make SDL wait without limit.
    if (ms <= 0) {
        return SDL_PollEvent(&event) != 0;
    }
    return SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
}

void EventLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_MOUSEMOTION:
        pointer_ = std::pair{event.motion.x, event.motion.y};
        updateCursor();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            pointer_ = std::pair{event.button.x, event.button.y};
            if (const auto at = window_.stagePointAt(event.button.x, event.button.y, stage_)) {
                stage_.click(*at);
            }
        }
        break;
    default:
        break;
    }
}

void EventLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // With no pointer kept, a later redraw shows the arrow.
        pointer_.reset();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        windowNeedsDrawing_ = true;
        break;
    default:
        break;
    }
}

void EventLoop::redrawIfChanged() {
    // The flag starts out true, so the first frame is drawn even if the stage's revision is still
    // 0.
    if (!windowNeedsDrawing_ && stage_.revision() == drawnRevision_) {
        return;
    }
    drawnRevision_ = stage_.revision();
    windowNeedsDrawing_ = false;
    window_.present(renderer_, stage_);
    // What lies under a pointer that did not move may have changed with the stage.
    updateCursor();
}

void EventLoop::updateCursor() {
    bool hand = false;
    if (pointer_) {
        if (const auto at = window_.stagePointAt(pointer_->first, pointer_->second, stage_)) {
            hand = stage_.handCursorAt(*at);
        }
    }
    cursor_.show(hand);
}

}  // namespace sullam::window
