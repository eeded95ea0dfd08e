/*
 * Runs the coin refill popup in one of two states: an offer of a video, or a countdown once the
 * offers are used up. SetUpPopup picks the state, stores the actions and switches widgets in the
 * layouts to match, while DoUpdate keeps the countdown text current. Presses meet in HandlePress,
 * which logs them under a name derived from the state and the entry point.
 */
#include "screens/popups/LumCoinRefillPopupController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumCoinRefillPopupElements);
REGISTER_COMPONENT(LumCoinRefillPopupController);

using Elements = LumCoinRefillPopupElements;

void LumCoinRefillPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("watchAdButton", watchAdButton);
    argField("doneButton", doneButton);
    argField("timerContainer", timerContainer);
    argField("timerText", timerText);
    argField("exitButton", exitButton);
}

void LumCoinRefillPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](Elements& argLayout) {
        AddClickListener(argLayout.watchAdButton, Bind(this, &LumCoinRefillPopupController::OnWatchAdButtonPressed));
        AddClickListener(argLayout.doneButton, Bind(this, &LumCoinRefillPopupController::OnDoneButtonPressed));
        AddClickListener(argLayout.exitButton, Bind(this, &LumCoinRefillPopupController::OnExitButtonPressed));
    });
}

void LumCoinRefillPopupController::DoUpdate(KRTTimeVals) {
    // Formatted once and shared by the layouts. The text is also written while the timer is
    // hidden, so it is already current when the container is switched on.
    const std::string timeLeft = FormatCountdown(LumGameLogic::instance()->GetRefillCoinsRechargeTime());
    ForEachLayout([&](Elements& argLayout) { argLayout.timerText->setText(timeLeft); });
}

bool LumCoinRefillPopupController::HandleBackButtonPressed() {
    OnExitButtonPressed();
    return true;
}

void LumCoinRefillPopupController::SetUpPopup(bool argIsTimedOut, CoinRefillPopupEntryPoint argEntryPoint,
                                              Action argOnWatchAd, Action argOnDone, Action argOnExit) {
    // Must be set before the loop below, which reads the member and not the argument.
    isTimedOut = argIsTimedOut;
    entryPoint = argEntryPoint;
    onWatchAdButtonPressed = argOnWatchAd.Weak();
    onDoneButtonPressed = argOnDone.Weak();
    onExitButtonPressed = argOnExit.Weak();
    ForEachLayout([&](Elements& argLayout) {
        // The video button shows only while an offer is open; the done button and the timer take
        // its place when it is timed out. The exit button stays in both states.
        argLayout.watchAdButton->sceneObject().SetActive(!isTimedOut);
        argLayout.doneButton->sceneObject().SetActive(isTimedOut);
        argLayout.timerContainer->sceneObject().SetActive(isTimedOut);
    });
}

std::string LumCoinRefillPopupController::GetAnalyticsName() const {
    // The cap outranks the entry point: a timed-out popup opened from HeartRefill logs
    // "V4VCCapHit", not "V4VCHeartRefill".
    if (isTimedOut) {
        return "V4VCCapHit";
    }
    switch (entryPoint) {
        case CoinRefillPopupEntryPoint::HeartRefill:
            return "V4VCHeartRefill";
        case CoinRefillPopupEntryPoint::BoosterRefill:
            return "V4VCBoosterRefill";
        case CoinRefillPopupEntryPoint::CoinBalanceRefill:
            return "V4VCCoinBalance";
    }
    // Reached only by a value without a case above. An entry point added to the enum needs its own
    // case, or its clicks are logged as "Unknown".
    return "Unknown";
}

void LumCoinRefillPopupController::HandlePress(const Action& argAction, const std::string& argOption) {
    // The name is worked out after the action has run, so it reflects the state and entry point
    // held at that moment.
    argAction();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogPopupClicked(GetAnalyticsName(), argOption);
}

}  // namespace Lumara
