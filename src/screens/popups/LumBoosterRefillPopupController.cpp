/*
 * Fills and runs the popup that offers a booster in return for a video. SetUpPopup stores the
 * booster type and both actions and writes the booster's details into the layouts. The buttons,
 * the back key and a tap on the dimmer all end in HandlePress, which runs the stored action, plays
 * the tap sound and logs the choice.
 */
#include "screens/popups/LumBoosterRefillPopupController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/inventory/LumInventoryItemDefinitions.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumBoosterRefillPopupElements);
REGISTER_COMPONENT(LumBoosterRefillPopupController);

void LumBoosterRefillPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("headerText", headerText);
    argField("boosterCountText", boosterCountText);
    argField("bodyText", bodyText);
    argField("boosterImage", boosterImage);
    // A layout may leave out either button, so code that touches these two directly has to check
    // for null.
    argField("exitButton", exitButton, Optional);
    argField("watchAdButton", watchAdButton, Optional);
}

void LumBoosterRefillPopupElements::PopulatePopupWithInfo(const LumBoosterItemInfo& argInfo) {
    headerText->setText(argInfo.GetBoosterName());
    boosterCountText->setText(std::to_string(argInfo.countAwardedForRefillRewardedVideo));
    bodyText->setText(argInfo.GetBoosterRefillDescription());
    boosterImage->setSprite(argInfo.inventoryItemSprite);
    if (watchAdButton) {
        // Read once, when the popup is filled. If availability changes while the popup is open,
        // the button keeps its state until SetUpPopup runs again.
        watchAdButton->setInteractable(LumGameLogic::instance()->IsRewardedVideoEnabled());
    }
}

void LumBoosterRefillPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](LumBoosterRefillPopupElements& argLayout) {
        AddClickListener(argLayout.exitButton, Bind(this, &LumBoosterRefillPopupController::OnExitButtonPressed));
        AddClickListener(argLayout.watchAdButton, Bind(this, &LumBoosterRefillPopupController::OnWatchAdButtonPressed));
    });
}

void LumBoosterRefillPopupController::ViewWillBeShown() {
    // Paired with the dismissal in ViewWillBeDismissed; changing one without the other leaves the
    // header out of step with the popup.
    LumUIManager::gameInstance()->ShowInventoryHeaderForPopup();
}

void LumBoosterRefillPopupController::ViewWillBeDismissed() {
    LumUIManager::gameInstance()->DismissInventoryHeaderForPopup();
}

bool LumBoosterRefillPopupController::HandleBackButtonPressed() {
    // The back key counts as a press of the exit button, down to the "Close" in the log. Returning
    // true reports the key as handled.
    OnExitButtonPressed();
    return true;
}

void LumBoosterRefillPopupController::SetUpPopup(LumBoosterType argBoosterType, const LumBoosterItemInfo& argInfo,
                                                 Action argOnExit, Action argOnWatchAd) {
    // Needed later by HandlePress, which adds it to the click log.
    boosterType = argBoosterType;
    delOnExitButtonPressed = argOnExit.Weak();
    delOnWatchAdButtonPressed = argOnWatchAd.Weak();
    ForEachLayout(&LumBoosterRefillPopupElements::PopulatePopupWithInfo, argInfo);
}

void LumBoosterRefillPopupController::HandlePress(const Action& argAction, const std::string& argOption) {
    // The action comes first, so whatever it changes has already happened when the sound and the
    // log follow.
    argAction();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption, boosterType);
}

}  // namespace Lumara
