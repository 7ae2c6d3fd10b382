#include "pack/ContentNeeds.h"

namespace sullam::pack {

void ContentNeeds::symbol(std::string symbol, int frames, std::string why) {
    needs_.push_back(Need{std::move(symbol), 0, {}, frames, false, std::move(why)});
}

void ContentNeeds::child(std::string symbol, int frame, std::string instance, std::string why,
                         int minFrames) {
    needs_.push_back(
        Need{std::move(symbol), frame, std::move(instance), minFrames, false, std::move(why)});
}

void ContentNeeds::control(std::string symbol, int frame, std::string instance, std::string why,
                           int minFrames) {
    needs_.push_back(
        Need{std::move(symbol), frame, std::move(instance), minFrames, true, std::move(why)});
}

}  // namespace sullam::pack
