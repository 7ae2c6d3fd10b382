#include "pack/ContentSet.h"

#include <algorithm>

namespace sullam::pack {
namespace {

template <typename Map>
const typename Map::mapped_type* lookUp(const Map& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

bool Symbol::stopsAt(int frame) const {
    return std::binary_search(stops.begin(), stops.end(), frame);
}

const Symbol* ContentSet::symbol(std::string_view name) const { return lookUp(symbols, name); }
const Sound* ContentSet::sound(std::string_view name) const { return lookUp(sounds, name); }
const Font* ContentSet::font(std::string_view key) const { return lookUp(fonts, key); }
const TopicTexts* ContentSet::topic(std::string_view key) const { return lookUp(topics, key); }

}  // namespace sullam::pack
