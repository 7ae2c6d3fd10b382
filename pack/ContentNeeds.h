#pragma once
// What the program's logic will address in the content. Each module (shell, quiz,
// panels) declares its needs before the pack is checked, so that a missing screen,
// control or frame is reported at start with the place where it should have been,
// instead of being met by a player as a dead button.
//
// A need may be judged as one topic's quiz shows the content: the children's topic
// filters (`topics`, `except_topics`) then apply, as they will when the display builds
// that topic's quiz. For example, the quiz of a topic whose second question has a
// fifth answer:
//
//     needs.control("quiz", 2, "mcbtn11", "the fifth answer").inTopic("karmwmoroaa");
//     needs.absent("quiz", 2, "mcbtn11", "four answers only").inTopic("alnahall");
//     needs.control("quiz", 1, "help1", "the aid 50:50").across(1, 19);
//     needs.topicFields("quiz", "alnahall", "the quiz of alnahall");

#include <string>
#include <vector>

namespace sullam::pack {

struct Need {
    std::string symbol;    // the symbol whose frame is addressed; empty: the stage's root
    int frame = 0;         // 0: the symbol itself must exist with `minFrames` frames
    std::string instance;  // on that frame: a child of this name (empty for frame-only needs)
    int minFrames = 0;     // the needed symbol or child must have at least this many frames
    bool button = false;   // the child must be a control (a symbol with button = true)
    std::string why;       // who needs it, for the report: "the shell's screen 4"
    std::string topic;     // non-empty: judged as the quiz of this topic shows the symbol
    bool absent = false;   // the child must NOT stand on the frame
    // Non-zero: the child stands on every frame from spanFirst to spanLast as one
    // placement, one object across those frames. `frame` is then spanFirst.
    int spanFirst = 0;
    int spanLast = 0;
    // Every topic-relative text that the symbol can show in `topic`'s quiz names a
    // field that the topic has.
    bool topicFields = false;

    // Judged as the quiz of `topicKey` shows the content.
    Need& inTopic(std::string topicKey);
    // The child stands on frames `first` to `last` as one placement.
    Need& across(int first, int last);
};

// The need-adding methods return the need just added, to be refined with inTopic or
// across; the reference lasts until the next need is added.
class ContentNeeds {
public:
    // The symbol exists and has at least `frames` frames.
    Need& symbol(std::string symbol, int frames, std::string why);
    // On frame `frame` of `symbol` stands a child named `instance` (directly, or inside
    // an unnamed container), an instance of a symbol with at least `minFrames` frames.
    Need& child(std::string symbol, int frame, std::string instance, std::string why,
                int minFrames = 1);
    // The same, and the child is a control.
    Need& control(std::string symbol, int frame, std::string instance, std::string why,
                  int minFrames = 1);
    // On frame `frame` of `symbol` stands no child named `instance`: `why` says why it
    // must not be there.
    Need& absent(std::string symbol, int frame, std::string instance, std::string why);
    // Every topic-relative text that `topicKey`'s quiz can show through `symbol` (on
    // any frame, through its instances, after that topic's filters) names a field
    // that the topic's file has.
    Need& topicFields(std::string symbol, std::string topicKey, std::string why);

    const std::vector<Need>& all() const { return needs_; }

private:
    Need& add(Need need);

    std::vector<Need> needs_;
};

}  // namespace sullam::pack
