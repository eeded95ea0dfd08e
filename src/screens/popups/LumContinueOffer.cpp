/*
 * Holds what the offers of more moves have in common: button wiring, prices and texts, the
 * inventory header and the blocking of input. Init fills the layouts, and SetupButtonActions
 * supplies what the buttons do. Paying with coins closes the popup at once, a video request leaves
 * it up but blocked, and declining is left to the derived class through Decline. Derived classes
 * also decide how clicks are logged.
 */
#include "screens/popups/LumContinueOffer.h"

#include "board/audio/LumAudioHooks.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/text/LocString.h"

namespace Lumara {

using namespace LumPopupUtil;

using Elements = LumContinueOfferElements;

void LumContinueOfferElements::Fields(FieldVisitor& argField) {
    LumChallengePopupElements::Fields(argField);
    argField("exitButton", exitButton);
    argField("coinsButton", coinsButton);
    argField("moreMovesButton", moreMovesButton);
    argField("declineButton", declineButton);
    argField("rewardAmountText", rewardAmountText);
}

void LumContinueOffer::Fields(FieldVisitor& argField) {
    LumEndOfLevelPopup::Fields(argField);
    argField("canvasGroup", canvasGroup, Optional);
}

void LumContinueOffer::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumEndOfLevelPopup::Init(argCurrentLayout, argSupportedLayouts);
    const LumGameLogic& logic = *LumGameLogic::instance();
    // Read once, so the body text and the button label name the same number of moves.
    const int moves = logic.rvRewardMoves();
    ForEachLayout([&](Elements& argLayout) {
        AddClickListener(argLayout.exitButton, Bind(this, &LumContinueOffer::OnExitButtonPressed));
        AddClickListener(argLayout.coinsButton, Bind(this, &LumContinueOffer::OnCoinsButtonPressed));
        AddClickListener(argLayout.moreMovesButton, Bind(this, &LumContinueOffer::OnMoreMovesButtonPressed));
        AddClickListener(argLayout.declineButton, Bind(this, &LumContinueOffer::OnDeclineButtonPressed));
        argLayout.rewardAmountText->setText(LocStringExtentions::Format(LocKey::CONTINUE_POPUP_BODY_MORE_MOVES, moves));
        SetButtonLabel(argLayout.moreMovesButton,
                       LocStringExtentions::Format(LocKey::CONTINUE_POPUP_BUTTON_X_MOVES, moves));
        SetButtonLabel(argLayout.coinsButton, LumHudUtil::FormatCount(logic.GetCoinCostForMoreMoves()));
    });
}

void LumContinueOffer::ViewWillBeShown() {
    LumEndOfLevelPopup::ViewWillBeShown();
    LumUIManager::gameInstance()->ShowInventoryHeaderForPopup();
}

void LumContinueOffer::ViewWillBeDismissed() {
    // Blocks input before the rest of the dismissal, so that the back key can't decline a popup
    // that is already closing.
    SetCanvasGroupInteractable(false);
    LumEndOfLevelPopup::ViewWillBeDismissed();
    LumUIManager::gameInstance()->DismissInventoryHeaderForPopup();
}

bool LumContinueOffer::HandleBackButtonPressed() {
    // While input is blocked the key is still swallowed, so it neither declines the offer nor is
    // reported as unhandled.
    if (isInteractable) {
        OnExitButtonPressed();
    }
    return true;
}

void LumContinueOffer::SetShowRVButton(bool argShow) {
    // Hides the button's whole object, unlike SetCanvasGroupInteractable, which leaves the buttons
    // visible.
    ForEachLayout([&](Elements& argLayout) { argLayout.moreMovesButton->sceneObject().SetActive(argShow); });
}

void LumContinueOffer::SetShowCoinsButton(bool argShow) {
    ForEachLayout([&](Elements& argLayout) { argLayout.coinsButton->sceneObject().SetActive(argShow); });
}

void LumContinueOffer::SetShowDeclineButton(bool argShow) {
    ForEachLayout([&](Elements& argLayout) { argLayout.declineButton->sceneObject().SetActive(argShow); });
}

void LumContinueOffer::SetupButtonActions(Action argOnExit, Action argOnCoin, Action argOnMoreMoves) {
    // Not called in this class. Derived classes run it from Decline, at once or after the popup
    // has gone.
    delOnExitButtonPressed = argOnExit.Weak();
    delOnCoinButtonPressed = argOnCoin.Weak();
    delOnMoreMovesButtonPressed = argOnMoreMoves.Weak();
}

void LumContinueOffer::SetCanvasGroupInteractable(bool argInteractable) {
    // Tracked apart from the canvas group, which is optional and does not see the back key.
    // HandleBackButtonPressed relies on this flag.
    isInteractable = argInteractable;
    if (canvasGroup) {
        canvasGroup->setInteractable(argInteractable);
    }
}

void LumContinueOffer::Dismiss() {
    // Uses the level kind to pick the sound, which is started before the popup begins to close.
    LumAudioHooks::instance().PlayLevelFailedPopupDismissSound(isChallengeLevel);
    DismissSelf();
}

void LumContinueOffer::HandleDecline(const std::string& argOption) {
    // Sound and log come before Decline, as that may start closing the popup.
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogClick(argOption);
    Decline();
}

void LumContinueOffer::OnCoinsButtonPressed() {
    // The purchase action runs while the popup is still up; the popup then closes whatever the
    // action did, because no result comes back.
    delOnCoinButtonPressed();
    LumAudioHooks::instance().playButtonSound.Play();
    LogClick("Coin");
    Dismiss();
}

void LumContinueOffer::OnMoreMovesButtonPressed() {
    // First, because a request that is refused switches the buttons back on before it returns.
    SetCanvasGroupInteractable(false);
    // There is no Dismiss here: the popup waits behind blocked input until the action's outcome
    // closes it or switches it back on.
    delOnMoreMovesButtonPressed();
    LumAudioHooks::instance().playButtonSound.Play();
    LogClick("WatchAd");
}

}  // namespace Lumara
