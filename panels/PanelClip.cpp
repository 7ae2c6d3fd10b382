#include "panels/PanelClip.h"

namespace sullam::panels {

void PanelClip::showPage(int page) {
    if (display::Clip* panel = clip_.get()) {
        panel->holdAt(page);
    }
}

int PanelClip::page() const {
    const display::Clip* panel = clip_.get();
    return panel != nullptr ? panel->currentFrame() : 0;
}

void PanelClip::setUpShowingPage(display::Clip& panel) {
    panel.holdAt(panel.currentFrame());  // from a set-up: stops here
    if (display::Clip* button = panel.find(closeButton_)) {
        // Owned by this page: leaving it for another page or the idle one drops it,
        // and the next showing page arms the button anew.
        button->bindClick(display::BindingOwner::frameOf(panel), [this] { close(); });
    }
}

}  // namespace sullam::panels
