/*
 * Keeps a table of clips by id and runs the clock, clicks, creation hooks and frame bindings over
 * it. Frame changes and callbacks can destroy clips midway, so the loops that run them hold ids
 * and look each clip up again before use. A binding is indexed under the clip and frame that own
 * it: bindingMade adds the entry, and frameLeft clears it when that frame ends.
 */
#include "display/Stage.h"

#include <algorithm>
#include <utility>

namespace sullam::display {

// Keeps the id, not the address. The stage pointer is a plain one, so a reference must not be used
// after its stage is gone.
ClipRef::ClipRef(const Clip& clip) : stage_(&clip.stage()), id_(clip.id()) {}

Clip* ClipRef::get() const { return stage_ != nullptr ? stage_->byId(id_) : nullptr; }

// The source is left without a stage, so its destructor removes nothing and one handle answers for
// the hook.
CreationHookHandle::CreationHookHandle(CreationHookHandle&& other) noexcept
    : stage_(std::exchange(other.stage_, nullptr)), id_(std::exchange(other.id_, 0)) {}

CreationHookHandle& CreationHookHandle::operator=(CreationHookHandle&& other) noexcept {
    if (this != &other) {
        if (stage_ != nullptr) {
            stage_->removeHook(id_);
        }
        stage_ = std::exchange(other.stage_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CreationHookHandle::~CreationHookHandle() {
    if (stage_ != nullptr) {
        stage_->removeHook(id_);
    }
}

Stage::Stage(const pack::ContentSet& content, SoundSink* sounds) : content_(content), sounds_(sounds) {
    root_ = std::make_unique<Clip>(Clip::Key{}, *this, nullptr, content_.symbol(content_.stage.root),
                                   nullptr, std::string{});
    root_->enterFrame(1, true);
}

// Ends the clip tree while clips_ and the other tables are still whole, as unregisterClip needs
// them.
Stage::~Stage() { root_.reset(); }

// Ids start at 1 and are not reused, so 0 finds nothing and an old id cannot reach a newer clip.
ClipId Stage::registerClip(Clip& clip) {
    const ClipId id = nextId_++;
    clips_.emplace(id, &clip);
    return id;
}

void Stage::unregisterClip(Clip& clip) {
    clips_.erase(clip.id());
    touch();
}

Clip* Stage::byId(ClipId id) const {
    const auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : it->second;
}

// Searches the whole stack, since a set-up may still be running beneath one nested in it.
bool Stage::settingUp(ClipId clip, int frame) const {
    return std::any_of(setups_.begin(), setups_.end(),
                       [&](const SetupContext& s) { return s.clip == clip && s.frame == frame; });
}

// Reads the owner from the target's binding, which must be filled in before this call. Binding
// again from the same frame adds no second entry.
void Stage::bindingMade(Clip& target) {
    std::vector<ClipId>& owned = bindingsByOwner_[{target.binding_.ownerClip, target.binding_.ownerFrame}];
    if (std::find(owned.begin(), owned.end(), target.id()) == owned.end()) {
        owned.push_back(target.id());
    }
}

void Stage::frameLeft(Clip& clip, int frame) {
    const auto it = bindingsByOwner_.find({clip.id(), frame});
    if (it == bindingsByOwner_.end()) {
        return;
    }
    const std::vector<ClipId> owned = std::move(it->second);
    bindingsByOwner_.erase(it);
    // If frame 2 of clip 7 bound a control and frame 5 of clip 9 bound it again, leaving frame 2
    // finds owner (9, 5) and keeps the newer binding.
    for (const ClipId id : owned) {
        Clip* target = byId(id);
        // The control may have been bound again since, by another frame's set-up.
        if (target != nullptr && target->binding_.ownerClip == clip.id() &&
            target->binding_.ownerFrame == frame) {
            target->binding_ = Clip::Binding{};
        }
    }
}

void Stage::playSound(const std::string& name) {
    if (sounds_ == nullptr) {
        return;
    }
    if (const pack::Sound* sound = content_.sound(name)) {
        sounds_->play(*sound);
    }
}

CreationHookHandle Stage::onCreate(std::string symbol, CreationHook hook) {
    const std::uint64_t id = nextHookId_++;
    creationHooks_.push_back({id, std::move(symbol), std::move(hook)});
    return CreationHookHandle(*this, id);
}

void Stage::removeHook(std::uint64_t id) {
    std::erase_if(creationHooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Stage::clipCreated(Clip& clip) {
    if (clip.symbol() == nullptr || creationHooks_.empty()) {
        return;
    }
    // Copies: a hook may register or remove hooks, or destroy the clip.
    std::vector<CreationHook> matching;
    for (const Hook& hook : creationHooks_) {
        if (hook.symbol == clip.symbol()->name) {
            matching.push_back(hook.run);
        }
    }
    const ClipId id = clip.id();
    // A hook removed by an earlier one in this round still runs, as its copy is already taken.
    for (const CreationHook& run : matching) {
        Clip* alive = byId(id);
        if (alive == nullptr) {
            return;
        }
        run(*alive);
    }
}

void Stage::tick() {
    ++ticks_;
    // The clips to move are fixed before any moves: a frame change can create and
    // destroy clips, and a clip created in this tick first moves on the next.
    std::vector<ClipId> playing;
    std::vector<const Clip*> pending{root_.get()};
    while (!pending.empty()) {
        const Clip* clip = pending.back();
        pending.pop_back();
        if (clip->playing_ && clip->totalFrames() > 1) {
            playing.push_back(clip->id());
        }
        // Pushed in reverse so that the first child is popped first: parents come before their
        // children, and siblings keep their order.
        for (auto it = clip->children_.rbegin(); it != clip->children_.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
    for (const ClipId id : playing) {
        Clip* clip = byId(id);
        // Passes over clips destroyed by an earlier advance. playing_ is not tested again, so a
        // clip stopped during this tick still reaches advance.
        if (clip != nullptr && clip->bornTick_ != ticks_ && clip->movedTick_ != ticks_) {
            clip->advance();
        }
    }
}

bool Stage::animating() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const auto& entry) {
        return entry.second->playing_ && entry.second->totalFrames() > 1;
    });
}

const Clip* Stage::click(Point at) {
    Clip* control = controlAt(at);
    if (control == nullptr) {
        return nullptr;
    }
    // A copy: the handler may rebind or destroy the control it was bound to.
    ClickHandler handler = control->binding_.handler;
    if (handler) {
        handler();
    }
    return control;
}

// Asks the same controlAt as click, so a control without a hand cursor hides the cursor of one
// beneath it.
bool Stage::handCursorAt(Point at) {
    const Clip* control = controlAt(at);
    return control != nullptr && control->hasHandCursor();
}

Affine Stage::worldTransform(const Clip& clip) const {
    Affine world = Affine::of(clip.localTransform());
    for (const Clip* up = clip.parent(); up != nullptr; up = up->parent()) {
        // Goes from the inside out: the clip's origin at (10, 0) in a parent scaled by 2 and
        // placed at (100, 0) lands on (120, 0).
        world = world.then(Affine::of(up->localTransform()));
    }
    return world;
}

bool Stage::isShown(const Clip& clip) const {
    for (const Clip* c = &clip; c != nullptr; c = c->parent()) {
        if (!c->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace sullam::display
