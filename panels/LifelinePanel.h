#pragma once
// The lifeline result panel `algomhorrsh` (its symbol: `algomhoorsh`): shows the page
// that an aid asks for, until its close button `backgomhorr` or the next aid moves it.
// Its idle page arms nothing; every result page arms the close button; the free
// numbers have no set-up. `hazfmaktop` inside it is the content's alone.

#include "panels/PanelClip.h"
#include "panels/PanelPages.h"

namespace sullam::panels {

inline constexpr std::string_view kLifelinePanelSymbol = "algomhoorsh";
inline constexpr std::string_view kLifelinePanelName = "algomhorrsh";
inline constexpr std::string_view kLifelineCloseButton = "backgomhorr";

class LifelinePanel : public PanelClip {
public:
    LifelinePanel() : PanelClip(std::string(kLifelineCloseButton)) {}
    void adopt(display::Clip& clip) {
        PanelClip::adopt(clip, kPanelPages, [](int page) {
            const PageRole role = pageRole(page);
            return role != PageRole::Idle && role != PageRole::Free;
        });
    }
};

}  // namespace sullam::panels
