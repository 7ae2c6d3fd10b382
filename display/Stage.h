#pragma once
// The display: one root clip of the stage's root symbol, the display clock, and the
// delivery of pointer clicks to controls.
//
// Clicks. Only controls take clicks: instances of symbols marked `button`. Art,
// texts, pictures and every other clip (overlays, panels, containers) let a click
// pass through to what lies under them, so invisible or decorative art can never
// cover a button. A click goes to the topmost visible control whose drawn art lies
// under the pointer (a control nested in another is above it); that control takes
// the click even when nothing is bound to it. The handler bound at the moment of the
// click runs once, to its end; what a set-up binds during it does not answer it.
//
// The clock. `tick` advances every playing clip by one frame; a clip created during
// a tick starts on its frame 1 and first moves on the next tick.

#include "pack/ContentSet.h"
#include "display/Affine.h"
#include "display/Clip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sullam::display {

// Where the content's frame sounds go. The window plays them; headless runs may
// record or ignore them.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(const pack::Sound& sound) = 0;
};

class Stage;

// A weak reference to a clip: a frame change may destroy the clip, and then `get`
// answers nullptr instead of a dangling pointer.
class ClipRef {
public:
    ClipRef() = default;
    ClipRef(const Clip& clip);  // NOLINT: a reference is made from any clip
    Clip* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    const Stage* stage_ = nullptr;
    ClipId id_ = 0;
};

// Keeps a creation hook registered while it lives; destroying it (or moving another
// into it) unregisters the hook.
class CreationHookHandle {
public:
    CreationHookHandle() = default;
    CreationHookHandle(Stage& stage, std::uint64_t id) : stage_(&stage), id_(id) {}
    CreationHookHandle(CreationHookHandle&& other) noexcept;
    CreationHookHandle& operator=(CreationHookHandle&& other) noexcept;
    CreationHookHandle(const CreationHookHandle&) = delete;
    CreationHookHandle& operator=(const CreationHookHandle&) = delete;
    ~CreationHookHandle();

private:
    Stage* stage_ = nullptr;
    std::uint64_t id_ = 0;
};

class Stage {
public:
    explicit Stage(const pack::ContentSet& content, SoundSink* sounds = nullptr);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const pack::ContentSet& content() const { return content_; }
    Clip& root() { return *root_; }
    const Clip& root() const { return *root_; }
    double width() const { return content_.stage.width; }
    double height() const { return content_.stage.height; }
    int fps() const { return content_.stage.fps; }

    // Runs `hook` on every instance of the symbol that is created from now on, after its
    // parent's children are all placed and before it enters its first frame, so that
    // the hook can register its frame set-ups and labels: how the program reaches clips
    // that the content creates by itself. Hooks of one symbol run in the order of
    // registration; each lasts as long as the handle returned.
    using CreationHook = std::function<void(Clip&)>;
    [[nodiscard]] CreationHookHandle onCreate(std::string symbol, CreationHook hook);

    // One tick of the display clock.
    void tick();
    // Whether any clip is playing through more than one frame (the clock must run).
    bool animating() const;

    // A pointer click at stage coordinates. Returns the control that took it, if any
    // (the pointer may be dangling after the click: do not dereference it).
    const Clip* click(Point at);
    // The control that a click at this point would go to.
    Clip* controlAt(Point at);
    // Whether the hand cursor shows at this point.
    bool handCursorAt(Point at);

    // A point inside the control where it is the topmost control, if there is one.
    std::optional<Point> pointInside(const Clip& control);

    // Where a clip stands on the stage: from its local coordinates to the stage's.
    Affine worldTransform(const Clip& clip) const;
    // Whether the clip and all its parents are visible.
    bool isShown(const Clip& clip) const;

    // Grows by one whenever anything that is drawn may have changed.
    std::uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

    Clip* byId(ClipId id) const;
    // How many clips exist now.
    std::size_t clipCount() const { return clips_.size(); }

private:
    friend class Clip;
    friend class CreationHookHandle;
    bool settingUp(ClipId clip, int frame) const;
    void removeHook(std::uint64_t id);
    ClipId registerClip(Clip& clip);
    void unregisterClip(Clip& clip);
    void bindingMade(Clip& target);
    void frameLeft(Clip& clip, int frame);
    void playSound(const std::string& name);
    void clipCreated(Clip& clip);
    std::uint64_t tickCount() const { return ticks_; }

    struct SetupContext {
        ClipId clip;
        int frame;
    };
    // Marks a frame set-up as running, so that what it binds belongs to its frame.
    class SetupScope {
    public:
        SetupScope(Stage& stage, ClipId clip, int frame) : stage_(stage) {
            stage_.setups_.push_back({clip, frame});
        }
        ~SetupScope() { stage_.setups_.pop_back(); }
        SetupScope(const SetupScope&) = delete;
        SetupScope& operator=(const SetupScope&) = delete;

    private:
        Stage& stage_;
    };
    Clip* hitControl(Clip& clip, const Affine& parentWorld, Point at);
    bool artUnder(const Clip& clip, const Affine& parentWorld, Point at) const;

    const pack::ContentSet& content_;
    SoundSink* sounds_;
    std::unordered_map<ClipId, Clip*> clips_;
    std::map<std::pair<ClipId, int>, std::vector<ClipId>> bindingsByOwner_;
    std::vector<SetupContext> setups_;  // the set-ups running now, innermost last
    struct Hook {
        std::uint64_t id;
        std::string symbol;
        CreationHook run;
    };
    std::vector<Hook> creationHooks_;
    std::uint64_t nextHookId_ = 1;
    ClipId nextId_ = 1;
    std::uint64_t ticks_ = 0;
    std::uint64_t revision_ = 1;
    std::unique_ptr<Clip> root_;
};

}  // namespace sullam::display
