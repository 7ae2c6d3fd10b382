#pragma once
// The advice panel `faqretwasaia`: page 1 idle, page 2 the advice, which arms its
// close button `backwasaia`. Only `openAdvice` and that button move it.

#include "panels/PanelClip.h"

namespace sullam::panels {

inline constexpr std::string_view kAdvicePanelSymbol = "advice_panel";
inline constexpr std::string_view kAdvicePanelName = "faqretwasaia";
inline constexpr std::string_view kAdviceCloseButton = "backwasaia";
inline constexpr int kAdvicePage = 2;

class AdvicePanel : public PanelClip {
public:
    AdvicePanel() : PanelClip(std::string(kAdviceCloseButton)) {}
    void adopt(display::Clip& clip) {
        PanelClip::adopt(clip, kAdvicePage, [](int page) { return page == kAdvicePage; });
    }
};

}  // namespace sullam::panels
