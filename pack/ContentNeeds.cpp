/*
 * Collects declared needs in one vector: each adding method fills a Need and hands it to `add`,
 * directly or by way of `child`, and the reference that comes back lets a chained call refine the
 * stored element itself.
 */
#include "pack/ContentNeeds.h"

namespace sullam::pack {

Need& Need::inTopic(std::string topicKey) {
    topic = std::move(topicKey);
    return *this;
}

// Overwrites the frame given when the need was added: after a `child` call for frame 4, `across(1,
// 19)` leaves frame 1, spanFirst 1 and spanLast 19.
Need& Need::across(int first, int last) {
    frame = first;
    spanFirst = first;
    spanLast = last;
    return *this;
}

// When push_back outgrows the vector's storage the elements move, which is what ends the life of a
// reference returned earlier.
Need& ContentNeeds::add(Need need) {
    needs_.push_back(std::move(need));
    return needs_.back();
}

Need& ContentNeeds::symbol(std::string symbol, int frames, std::string why) {
    Need need;
    need.symbol = std::move(symbol);
    need.minFrames = frames;
    need.why = std::move(why);
    return add(std::move(need));
}

Need& ContentNeeds::child(std::string symbol, int frame, std::string instance, std::string why,
                          int minFrames) {
    Need need;
    need.symbol = std::move(symbol);
    need.frame = frame;
    need.instance = std::move(instance);
    need.minFrames = minFrames;
    need.why = std::move(why);
    return add(std::move(need));
}

Need& ContentNeeds::control(std::string symbol, int frame, std::string instance, std::string why,
                            int minFrames) {
    Need& need = child(std::move(symbol), frame, std::move(instance), std::move(why), minFrames);
    need.button = true;
    return need;
}

Need& ContentNeeds::absent(std::string symbol, int frame, std::string instance, std::string why) {
    // The 0 replaces the default of 1: a child that must not be there has no length to demand.
    Need& need = child(std::move(symbol), frame, std::move(instance), std::move(why), 0);
    need.absent = true;
    return need;
}

Need& ContentNeeds::topicFields(std::string symbol, std::string topicKey, std::string why) {
    Need need;
    need.symbol = std::move(symbol);
    need.topic = std::move(topicKey);
    need.topicFields = true;
    need.why = std::move(why);
    return add(std::move(need));
}

}  // namespace sullam::pack
