/*
 * Plays the challenge fire loop and forwards the popups' tray calls to the one cross-promotion
 * tray that the UI manager holds. A popup attaches the tray before it is shown, opens it once
 * shown and detaches it when dismissal begins.
 */
#include "screens/popups/LumEndOfLevelPopup.h"

#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "board/audio/LumAudioHooks.h"
#include "screens/LumUIManager.h"
#include "ui/media/KRTAudioManager.h"

namespace Lumara {

void LumChallengeFireSound::Start() {
    // Without this, a second Start would overwrite the handle and leave the first endless loop
    // with nothing to stop it.
    Stop();
    request = LumAudioHooks::instance().challengeLevelFireLoop.Play({}, 0, KRTAudioRequest::INFINITE_LOOP);
}

void LumChallengeFireSound::Stop() {
    if (const auto audio = KRTAudioManager::instance(); audio && request) {
        // Emptying the handle makes a repeated Stop, such as the destructor's, do nothing.
        audio->StopRequest(std::exchange(request, nullptr));
    }
}

namespace LumResultsTray {

namespace {

WBNCrossPromoResultScreenTray& tray() {
    return *LumUIManager::gameInstance()->resultsScreenCrossPromoTray;
}

}  // namespace

bool Attach() {
    if (!tray().IsResultScreenTrayReady()) {
        return false;
    }
    tray().AttachCrossPromoTray();
    LumUIManager::gameInstance()->UpdateResultsScreenCrossPromoTrayLayout();
    return true;
}

void Open() {
    tray().UpdateTrayOpenedPosition(
        0, LumUIManager::gameInstance()->GetCrossPromoTrayOpenPosition() + KRTUIManager::safeAreaBottomOffset());
    tray().OpenCrossPromoTray();
}

void HandleLayoutChanged() {
    tray().HandleTrayLayoutChanged();
    Open();
    LumUIManager::gameInstance()->UpdateResultsScreenCrossPromoTrayLayout();
    tray().UpdatePipAmount();
}

void Detach() {
    tray().DetachCrossPromoTray();
}

// With 200 here and flames of 550, the popup shifts its panel by 0.5 * (200 - 550) = -175.
float GetHeight() {
    return tray().GetResultsTrayHeight(true);
}

}  // namespace LumResultsTray

}  // namespace Lumara
