#pragma once
// The lifeline result panel's page map, the same for every topic: page 1 idle, the
// audience's vote on question q at q + 1, the removal's result at q + 39, and one
// block of sixteen phone pages per topic from its phone base. The free numbers
// between the runs have no set-up and nothing asks for them.

#include <array>

namespace sullam::panels {

inline constexpr int kPanelPages = 315;
inline constexpr int kIdlePage = 1;

enum class PageRole { Idle, Audience, Phone, Removal, Free };

// The phone bases of the fourteen topics' blocks: 20, then 60 to 300 by twenty.
inline constexpr std::array<int, 14> kPhoneBases{20,  60,  80,  100, 120, 140, 160,
                                                 180, 200, 220, 240, 260, 280, 300};
inline constexpr int kPhoneBlockPages = 16;

constexpr PageRole pageRole(int page) {
    if (page == kIdlePage) {
        return PageRole::Idle;
    }
    if (page >= 2 && page <= 16) {
        return PageRole::Audience;
    }
    if (page >= 40 && page <= 54) {
        return PageRole::Removal;
    }
    for (const int base : kPhoneBases) {
        if (page >= base && page < base + kPhoneBlockPages) {
            return PageRole::Phone;
        }
    }
    return PageRole::Free;
}

}  // namespace sullam::panels
