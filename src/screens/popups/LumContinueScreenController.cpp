/*
 * Gives the shared continue offer its own appearance sound and click logging.
 */
#include "screens/popups/LumContinueScreenController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/analytics/LumAnalyticsEvents.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumContinueScreenElements);
REGISTER_COMPONENT(LumContinueScreenController);

void LumContinueScreenController::ViewWillBeShown() {
    // Started ahead of the base call, which brings up the inventory header.
    LumAudioHooks::instance().PlayLevelFailedWinStreakPopupAppearSound(isChallengeLevel);
    LumContinueOffer::ViewWillBeShown();
}

void LumContinueScreenController::LogClick(const std::string& argOption) {
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption);
    // Each click is logged twice: as a general popup click and as an event of its own for more
    // moves.
    KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelMoreMovesPopupClicked>(POPUP_NAME_FOR_ANALYTICS, argOption);
}

}  // namespace Lumara
