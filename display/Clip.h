#pragma once
// A named visual object of the display tree. A clip is either an instance of a
// symbol (a timeline with numbered frames from 1 and children placed over spans of
// frames) or a leaf of art (a shape, an SVG picture or a text), which has one frame.
//
// Entering a frame, whether by holdAt, playFrom or by playing into it, always goes
// through one function and always in this order:
//   1. the content's children of the new frame are placed: a child whose span covers
//      the old and the new frame is kept with its state, one that enters is created
//      fresh, one that leaves is destroyed;
//   2. the content's frame actions run (stop here, start a sound);
//   3. the set-up that the program's logic registered for that frame runs.
// The children's placement completes before any program code runs: the children
// that enter are all created first, and only then, in order, the creation hooks and
// the first frames of each run (a hook or a set-up may move this clip again; what is
// left of the old entry is then abandoned).
//
// A set-up that holds or plays its own frame stops or plays on where it is: it does
// not enter the frame again.
//
// Bindings name their owner: a frame of a clip (dropped when that clip leaves the
// frame) or a clip's whole life (dropped when it is destroyed).

#include "pack/ContentSet.h"
#include "display/TextLabel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sullam::display {

class Stage;
class Clip;

using ClickHandler = std::function<void()>;
using FrameSetup = std::function<void(Clip&)>;
using ClipId = std::uint64_t;

// Who a click binding belongs to, given at every bindClick.
struct BindingOwner {
    ClipId clip = 0;
    int frame = 0;  // 0: the clip's whole life; else that frame of it

    // The frame that `clip` shows now: what a frame's set-up binds belongs there.
    static BindingOwner frameOf(const Clip& clip);
    // The life of `clip`: the binding lasts until that clip is destroyed.
    static BindingOwner lifeOf(const Clip& clip);
};

class Clip {
    struct Key {  // only the display creates clips
    };

public:
    Clip(Key, Stage& stage, Clip* parent, const pack::Symbol* symbol,
         const pack::Placement* placement, std::string name);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    // ---- identity and tree
    ClipId id() const { return id_; }
    const std::string& instanceName() const { return name_; }
    Clip* parent() const { return parent_; }
    Stage& stage() const { return stage_; }
    const std::vector<std::unique_ptr<Clip>>& children() const { return children_; }
    // The symbol of an instance, or nullptr for a leaf of art.
    const pack::Symbol* symbol() const { return symbol_; }
    // The placement that created it, or nullptr for the root and attached clips.
    const pack::Placement* placement() const { return placement_; }
    // The art of a leaf, or nullptr for an instance.
    const pack::Art* art() const;

    // The topic whose quiz this clip belongs to, or empty: set on an attached clip and
    // inherited by everything inside it. It chooses the children that are placed
    // (`Placement::shownIn`) and the words of topic-relative texts.
    std::string_view topicKey() const { return topic_; }
    // The words a text leaf shows (its own, or its topic's field); empty for others.
    const std::string& text() const;

    // The named object that a step addresses on this clip: a child of that name,
    // or one inside an unnamed container child; first in tree order. nullptr when
    // the frame shown has none.
    Clip* find(std::string_view name) const;

    // ---- timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    void holdAt(int frame);
    void playFrom(int frame);
    // Stop or play on from the frame shown, without entering it again.
    void stop();
    void play();
    // The program's set-up for a frame; replaces an earlier one for the same frame.
    void onFrame(int frame, FrameSetup setup);

    // ---- controls
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool hasHandCursor() const { return hand_; }
    void setHandCursor(bool hand);
    // Whether this clip's instances take clicks (its symbol is a button).
    bool takesClicks() const;
    // A control holds at most one click binding: binding again replaces it, so binding
    // the same handler twice still runs it once per click. The binding is dropped when
    // its owner goes: the owner clip leaves the owner frame, or is destroyed.
    void bindClick(BindingOwner owner, ClickHandler handler);
    void unbindClick();
    bool isBound() const { return static_cast<bool>(binding_.handler); }

    // ---- the transform of this clip in its parent, at the parent's current frame
    pack::Transform localTransform() const;

    // ---- styled-text labels that exist on some frames of this clip only. Labels
    // added are shown once the clip is told its labels are complete.
    void addLabel(TextLabel label);
    void labelsComplete();
    const std::vector<TextLabel>& labels() const { return labels_; }

    // ---- children that the program's logic adds (a hosted quiz); drawn above the
    // content's own children, kept across frame changes, removed by `detach`. The new
    // clip has entered no frame yet, so that the caller can register its set-ups
    // first; `holdAt` or `playFrom` then enters its first frame, once.
    Clip& attach(const pack::Symbol& symbol, std::string instanceName, std::string_view topicKey = {});
    void detach(Clip& child);

private:
    friend class Stage;
    struct Binding {
        ClickHandler handler;
        ClipId ownerClip = 0;
        int ownerFrame = 0;  // 0: the owner clip's whole life
    };

    void enterFrame(int frame, bool play);
    // Places the children of the new frame; returns the ones it created, not yet entered.
    std::vector<ClipId> placeChildren(int oldFrame, int newFrame);
    void moveTo(int frame, bool play);
    void runFrameActions(int frame);
    void advance();  // one tick of the display clock
    std::unique_ptr<Clip> makeChild(const pack::Placement& placement);
    void resolveText();

    Stage& stage_;
    ClipId id_;
    Clip* parent_;
    const pack::Symbol* symbol_;
    const pack::Placement* placement_;
    std::string name_;
    int frame_ = 0;  // 0 until the first frame is entered
    bool playing_ = false;
    bool visible_ = true;
    bool hand_ = false;
    bool attached_ = false;
    std::string_view topic_;                    // owned by the topic table that attached it
    const std::string* text_ = nullptr;         // the words of a text leaf
    std::uint64_t entries_ = 0;                 // frame entries begun, to spot a re-entry
    std::uint64_t bornTick_ = 0;   // the tick during which it was created
    std::uint64_t movedTick_ = 0;  // the last tick during which the logic moved it
    Binding binding_;
    std::vector<std::unique_ptr<Clip>> children_;  // content children back to front, then attached
    std::map<int, FrameSetup> setups_;
    std::vector<TextLabel> labels_;
    std::vector<TextLabel> pendingLabels_;
};

}  // namespace sullam::display
