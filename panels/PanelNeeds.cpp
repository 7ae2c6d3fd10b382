/*
 * Hands a ContentNeeds the symbols, frame numbers and close buttons that the panel code addresses,
 * each with words that describe it.
 */
#include "panels/PanelNeeds.h"

#include "panels/AdvicePanel.h"
#include "panels/LifelinePanel.h"
#include "panels/PollBars.h"

#include <string>

namespace sullam::panels {

void declarePanelNeeds(pack::ContentNeeds& needs) {
    const std::string lifeline(kLifelinePanelSymbol);
    needs.symbol(lifeline, kPanelPages, "the lifeline result panel's pages");
    for (int page = 2; page <= kPanelPages; ++page) {
        const PageRole role = pageRole(page);
        // Keep this in step with LifelinePanel::adopt, which arms the button on the same pages.
        // Pages 17 to 19, for example, are Free and need no button.
        if (role != PageRole::Free) {
            needs.control(lifeline, page, std::string(kLifelineCloseButton),
                          "the lifeline result panel's page " + std::to_string(page));
        }
    }
    const std::string advice(kAdvicePanelSymbol);
    needs.symbol(advice, kAdvicePage, "the advice panel's pages");
    needs.control(advice, kAdvicePage, std::string(kAdviceCloseButton), "the advice page");
    for (const PollBar& bar : kPollBars) {
        needs.symbol(std::string(bar.symbol), bar.holdFrame, "the poll bar's hold frame");
    }
}

}  // namespace sullam::panels
