#include "display/Clip.h"

#include "display/Keyframes.h"
#include "display/Stage.h"

#include <algorithm>
#include <utility>

namespace sullam::display {

Clip::Clip(Key, Stage& stage, Clip* parent, const pack::Symbol* symbol,
           const pack::Placement* placement, std::string name)
    : stage_(stage),
      id_(stage.registerClip(*this)),
      parent_(parent),
      symbol_(symbol),
      placement_(placement),
      name_(std::move(name)),
      hand_(symbol != nullptr && symbol->handCursor),
      bornTick_(stage.tickCount()) {}

Clip::~Clip() {
    // Being destroyed is leaving the frame shown: the bindings its set-up made go too.
    if (frame_ != 0) {
        stage_.frameLeft(*this, frame_);
    }
    children_.clear();
    stage_.unregisterClip(*this);
}

const pack::Art* Clip::art() const {
    if (symbol_ != nullptr || placement_ == nullptr) {
        return nullptr;
    }
    return &placement_->art;
}

Clip* Clip::find(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        // An unnamed container is only grouping: its named children belong to this clip.
        if (child->name_.empty() && child->symbol_ != nullptr) {
            if (Clip* inner = child->find(name)) {
                return inner;
            }
        }
    }
    return nullptr;
}

int Clip::totalFrames() const { return symbol_ != nullptr ? std::max(1, symbol_->frames) : 1; }

void Clip::holdAt(int frame) {
    movedTick_ = stage_.tickCount();
    enterFrame(frame, false);
}

void Clip::playFrom(int frame) {
    movedTick_ = stage_.tickCount();
    enterFrame(frame, true);
}

void Clip::onFrame(int frame, FrameSetup setup) { setups_[frame] = std::move(setup); }

void Clip::setVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        stage_.touch();
    }
}

void Clip::setHandCursor(bool hand) {
    if (hand_ != hand) {
        hand_ = hand;
        stage_.touch();
    }
}

bool Clip::takesClicks() const { return symbol_ != nullptr && symbol_->button; }

void Clip::bindClick(ClickHandler handler) {
    binding_.handler = std::move(handler);
    binding_.ownerClip = 0;
    binding_.ownerFrame = 0;
    stage_.bindingMade(*this);
}

void Clip::unbindClick() { binding_ = Binding{}; }

pack::Transform Clip::localTransform() const {
    if (placement_ == nullptr || parent_ == nullptr) {
        return {};
    }
    return transformAt(placement_->keys, parent_->frame_);
}

void Clip::addLabel(TextLabel label) {
    labels_.push_back(std::move(label));
    stage_.touch();
}

Clip& Clip::attach(const pack::Symbol& symbol, std::string instanceName) {
    auto child = std::make_unique<Clip>(Key{}, stage_, this, &symbol, nullptr, std::move(instanceName));
    child->attached_ = true;
    Clip& ref = *child;
    children_.push_back(std::move(child));
    stage_.clipCreated(ref);
    ref.enterFrame(1, true);
    stage_.touch();
    return ref;
}

void Clip::detach(Clip& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    if (it != children_.end()) {
        // Move it out first: its destructor may look at this clip's children.
        std::unique_ptr<Clip> gone = std::move(*it);
        children_.erase(it);
        gone.reset();
        stage_.touch();
    }
}

void Clip::enterFrame(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    const int old = frame_;
    if (old != 0 && old != frame) {
        stage_.frameLeft(*this, old);
    }
    frame_ = frame;
    playing_ = play && totalFrames() > 1;  // one frame has nowhere to play to
    placeChildren(old, frame);
    runFrameActions(frame);
    stage_.touch();

    const auto setup = setups_.find(frame);
    if (setup == setups_.end()) {
        return;
    }
    // A copy, so that a set-up that registers set-ups again cannot destroy itself.
    FrameSetup run = setup->second;
    Stage::SetupScope scope(stage_, id_, frame);
    run(*this);
}

std::unique_ptr<Clip> Clip::makeChild(const pack::Placement& placement) {
    const pack::Symbol* symbol = nullptr;
    if (const auto* ref = std::get_if<pack::InstanceRef>(&placement.art)) {
        symbol = stage_.content().symbol(ref->symbol);
    }
    auto child = std::make_unique<Clip>(Key{}, stage_, this, symbol, &placement, placement.name);
    stage_.clipCreated(*child);
    child->enterFrame(1, symbol != nullptr);
    return child;
}

void Clip::placeChildren(int oldFrame, int newFrame) {
    if (symbol_ == nullptr) {
        return;
    }
    // The content children are kept in placement order, so one pass pairs each
    // placement with the object it made, if that object still exists.
    std::vector<std::unique_ptr<Clip>> current = std::move(children_);
    children_.clear();
    std::size_t cursor = 0;
    for (const pack::Placement& placement : symbol_->children) {
        std::unique_ptr<Clip> existing;
        if (cursor < current.size() && current[cursor]->placement_ == &placement) {
            existing = std::move(current[cursor]);
            ++cursor;
        }
        const bool coversNew = placement.first <= newFrame && newFrame <= placement.last;
        const bool coveredOld = oldFrame != 0 && placement.first <= oldFrame && oldFrame <= placement.last;
        if (coversNew && existing && coveredOld) {
            children_.push_back(std::move(existing));
        } else if (coversNew) {
            children_.push_back(makeChild(placement));
        }
    }
    // What the program attached stays on top, across every frame.
    for (auto& child : current) {
        if (child && child->attached_) {
            children_.push_back(std::move(child));
        }
    }
    // `current` now holds only the children that left; they are destroyed here.
}

void Clip::runFrameActions(int frame) {
    if (symbol_ == nullptr) {
        return;
    }
    if (symbol_->stopsAt(frame)) {
        playing_ = false;
    }
    for (const pack::FrameSound& sound : symbol_->sounds) {
        if (sound.frame == frame) {
            stage_.playSound(sound.sound);
        }
    }
}

void Clip::advance() {
    if (!playing_ || totalFrames() <= 1) {
        return;
    }
    const int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    enterFrame(next, true);
}

}  // namespace sullam::display
