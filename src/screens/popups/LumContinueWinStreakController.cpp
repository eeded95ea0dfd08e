/*
 * Warns that a win streak is about to be lost, on top of the usual offer of more moves. Init
 * shrinks the warning to nothing and sets the meter, and ViewWasShown then grows it into view.
 * Declining closes the popup first and runs the exit action only after it has gone. Closing it by
 * any route also closes the continue screen if there is one.
 */
#include "screens/popups/LumContinueWinStreakController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/popups/LumContinueScreenController.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumContinueWinStreakElements);
REGISTER_COMPONENT(LumContinueWinStreakController);

namespace {

// Zero width and height hide a part without deactivating it; depth stays at 1.
constexpr Vector3 SHRUNK{0, 0, 1};

}  // namespace

void LumContinueWinStreakElements::Fields(FieldVisitor& argField) {
    LumContinueOfferElements::Fields(argField);
    argField("winStreakMeter", winStreakMeter);
    argField("loseWinStreakText", loseWinStreakText);
    argField("appearAnimationDuration", appearAnimationDuration);
}

void LumContinueWinStreakElements::Init() {
    // Done at Init so that the warning isn't seen at full size before its animation starts.
    winStreakMeter->transform().setLocalScale(SHRUNK);
    loseWinStreakText->transform().setLocalScale(SHRUNK);
}

void LumContinueWinStreakElements::AnimateWinStreakWarning() {
    // Both parts get the same duration, so they grow together.
    for (Transform* part : {&winStreakMeter->transform(), &loseWinStreakText->transform()}) {
        KRTScaleTweener::GetPooledTween(SHRUNK, Vector3(1), part, {appearAnimationDuration})->Start();
    }
}

void LumContinueWinStreakController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumContinueOffer::Init(argCurrentLayout, argSupportedLayouts);
    for (const auto& layout : instancedLayouts) {
        // The base class knows its layouts only as plain offer widgets, so the streak parts have
        // to be reached through a cast.
        LumContinueWinStreakElements& warning = *layout.As<LumContinueWinStreakElements>();
        warning.Init();
        warning.SetWinStreakMeterProgress(LumGameLogic::instance()->currentWinStreak());
    }
}

void LumContinueWinStreakController::ViewWillBeShown() {
    LumAudioHooks::instance().PlayLevelFailedPopupAppearSound(isChallengeLevel);
    LumContinueOffer::ViewWillBeShown();
}

void LumContinueWinStreakController::ViewWasShown() {
    LumContinueOffer::ViewWasShown();
    for (const auto& layout : instancedLayouts) {
        // Waits until the popup is fully shown, so the growth isn't lost in its entrance.
        layout.As<LumContinueWinStreakElements>()->AnimateWinStreakWarning();
    }
}

void LumContinueWinStreakController::ViewWillBeDismissed() {
    LumContinueOffer::ViewWillBeDismissed();
    // The continue screen stays up when it is declined, so it may still be there and has to be
    // closed along with this popup.
    if (LumUIManager& ui = *LumUIManager::gameInstance(); ui.continueLevelScreenController) {
        ui.DismissView(ui.continueLevelScreenController);
    }
}

void LumContinueWinStreakController::ViewWasDismissed() {
    delOnDismissed();
    LumContinueOffer::ViewWasDismissed();
}

void LumContinueWinStreakController::LogClick(const std::string& argOption) {
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption);
}

void LumContinueWinStreakController::Decline() {
    // Must be set before Dismiss, since ViewWasDismissed runs whatever is stored here. Calling the
    // exit action directly would run it while the popup is still on screen.
    delOnDismissed = delOnExitButtonPressed;
    Dismiss();
}

}  // namespace Lumara
