#include "display/Clip.h"

#include "display/Keyframes.h"
#include "display/Stage.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sullam::display {

BindingOwner BindingOwner::frameOf(const Clip& clip) { return {clip.id(), std::max(1, clip.currentFrame())}; }

BindingOwner BindingOwner::lifeOf(const Clip& clip) { return {clip.id(), 0}; }

Clip::Clip(Key, Stage& stage, Clip* parent, const pack::Symbol* symbol,
           const pack::Placement* placement, std::string name)
    : stage_(stage),
      id_(stage.registerClip(*this)),
      parent_(parent),
      symbol_(symbol),
      placement_(placement),
      name_(std::move(name)),
      hand_(symbol != nullptr && symbol->handCursor),
      topic_(parent != nullptr ? parent->topic_ : std::string_view{}),
      bornTick_(stage.tickCount()) {
    resolveText();
}

Clip::~Clip() {
    // Being destroyed is leaving the frame shown: the bindings its set-up made go too,
    // and so do those that last its life.
    if (frame_ != 0) {
        stage_.frameLeft(*this, frame_);
    }
    stage_.frameLeft(*this, 0);
    // Children go back to front and one by one, each unlinked before it is destroyed,
    // so that nothing finds a half-destroyed sibling.
    while (!children_.empty()) {
        std::unique_ptr<Clip> last = std::move(children_.back());
        children_.pop_back();
        last.reset();
    }
    stage_.unregisterClip(*this);
}

void Clip::resolveText() {
    const pack::Art* leaf = art();
    const auto* text = leaf != nullptr ? std::get_if<pack::TextArt>(leaf) : nullptr;
    if (text == nullptr) {
        text_ = nullptr;
    } else if (text->topicRelative()) {
        text_ = stage_.content().topicText(topic_, text->topicField);
    } else {
        text_ = &text->text;
    }
}

const std::string& Clip::text() const {
    static const std::string none;
    return text_ != nullptr ? *text_ : none;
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

void Clip::holdAt(int frame) { moveTo(frame, false); }

void Clip::playFrom(int frame) { moveTo(frame, true); }

void Clip::moveTo(int frame, bool play) {
    movedTick_ = stage_.tickCount();
    frame = std::clamp(frame, 1, totalFrames());
    // A set-up that holds or plays the frame it is setting up only stops or starts it:
    // entering the frame again would run the same set-up again, without end.
    if (frame == frame_ && stage_.settingUp(id_, frame)) {
        play ? this->play() : stop();
        return;
    }
    enterFrame(frame, play);
}

void Clip::stop() {
    if (playing_) {
        playing_ = false;
        stage_.touch();
    }
}

void Clip::play() {
    movedTick_ = stage_.tickCount();
    const bool moves = totalFrames() > 1;
    if (playing_ != moves) {
        playing_ = moves;
        stage_.touch();
    }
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

void Clip::bindClick(BindingOwner owner, ClickHandler handler) {
    assert(owner.clip != 0 && "a binding names its owner");
    if (owner.clip == 0 || stage_.byId(owner.clip) == nullptr) {
        return;  // an owner that is gone would never drop it
    }
    binding_.handler = std::move(handler);
    binding_.ownerClip = owner.clip;
    binding_.ownerFrame = owner.frame;
    stage_.bindingMade(*this);
}

void Clip::unbindClick() { binding_ = Binding{}; }

pack::Transform Clip::localTransform() const {
    if (placement_ == nullptr || parent_ == nullptr) {
        return {};
    }
    return transformAt(placement_->keys, parent_->frame_);
}

void Clip::addLabel(TextLabel label) { pendingLabels_.push_back(std::move(label)); }

void Clip::labelsComplete() {
    for (TextLabel& label : pendingLabels_) {
        labels_.push_back(std::move(label));
    }
    pendingLabels_.clear();
    stage_.touch();
}

Clip& Clip::attach(const pack::Symbol& symbol, std::string instanceName, std::string_view topicKey) {
    auto child = std::make_unique<Clip>(Key{}, stage_, this, &symbol, nullptr, std::move(instanceName));
    child->attached_ = true;
    if (!topicKey.empty()) {
        child->topic_ = topicKey;
    }
    Clip& ref = *child;
    children_.push_back(std::move(child));
    stage_.clipCreated(ref);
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
    const std::uint64_t entry = ++entries_;
    playing_ = play && totalFrames() > 1;  // one frame has nowhere to play to
    const std::vector<ClipId> entering = placeChildren(old, frame);
    stage_.touch();

    // The structure is complete; now the program's code may run, and it may move this
    // clip again. Whatever this entry has left to do is then abandoned: the newer
    // entry has done it for its own frame.
    const ClipId self = id_;
    for (const ClipId id : entering) {
        Clip* child = stage_.byId(id);
        if (child == nullptr) {
            continue;  // removed by a hook or a set-up that ran before it
        }
        stage_.clipCreated(*child);
        if ((child = stage_.byId(id)) != nullptr && child->frame_ == 0) {
            child->enterFrame(1, child->symbol_ != nullptr);
        }
        if (stage_.byId(self) == nullptr || entries_ != entry) {
            return;
        }
    }
    runFrameActions(frame);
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
    return std::make_unique<Clip>(Key{}, stage_, this, symbol, &placement, placement.name);
}

std::vector<ClipId> Clip::placeChildren(int oldFrame, int newFrame) {
    std::vector<ClipId> entering;
    if (symbol_ == nullptr) {
        return entering;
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
        if (!placement.shownIn(topic_)) {
            continue;
        }
        const bool coversNew = placement.first <= newFrame && newFrame <= placement.last;
        const bool coveredOld = oldFrame != 0 && placement.first <= oldFrame && oldFrame <= placement.last;
        if (coversNew && existing && coveredOld) {
            children_.push_back(std::move(existing));
        } else if (coversNew) {
            children_.push_back(makeChild(placement));
            entering.push_back(children_.back()->id());
        }
    }
    // What the program attached stays on top, across every frame.
    for (auto& child : current) {
        if (child && child->attached_) {
            children_.push_back(std::move(child));
        }
    }
    // `current` now holds only the children that left; they are destroyed here, before
    // any program code runs, one by one from the back.
    while (!current.empty()) {
        std::unique_ptr<Clip> gone = std::move(current.back());
        current.pop_back();
        gone.reset();
    }
    return entering;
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
