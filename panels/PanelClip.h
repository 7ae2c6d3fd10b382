#pragma once
// What the two panels share: a clip of the quiz's content whose frames are its pages,
// set up when the content creates it; `showPage` holds it on a page and runs that
// page's set-up, which may arm the panel's close button for that page alone.

#include "display/Stage.h"

#include <string>
#include <string_view>

namespace sullam::panels {

class PanelClip {
public:
    // `closeButton` is the control inside the panel that a showing page arms.
    explicit PanelClip(std::string closeButton) : closeButton_(std::move(closeButton)) {}
    PanelClip(const PanelClip&) = delete;
    PanelClip& operator=(const PanelClip&) = delete;

    // The panel clip that the content created; registers the set-up of each page
    // whose `shows` answers true (those pages arm the close button).
    template <typename Shows>
    void adopt(display::Clip& clip, int pages, Shows&& shows) {
        clip_ = display::ClipRef(clip);
        for (int page = 1; page <= pages; ++page) {
            if (page == 1) {
                clip.onFrame(page, [](display::Clip& panel) { panel.holdAt(1); });
            } else if (shows(page)) {
                clip.onFrame(page, [this](display::Clip& panel) { setUpShowingPage(panel); });
            }
        }
    }

    // Holds the panel on `page` and runs its set-up.
    void showPage(int page);
    // Back to the idle page 1: what a click on the armed close button does.
    void close() { showPage(1); }
    // The page shown, or 0 while the panel does not exist.
    int page() const;
    display::Clip* clip() const { return clip_.get(); }

private:
    void setUpShowingPage(display::Clip& panel);

    std::string closeButton_;
    display::ClipRef clip_;
};

}  // namespace sullam::panels
