/*
 * Fills the heart refill popup and routes its presses to the actions of whoever opened it. Init
 * binds the buttons to this controller's handlers; SetUpPopup supplies the actions, prices and
 * texts, and has to run before a press can be served. DoUpdate then keeps the countdown current.
 * The handlers change no hearts or coins themselves: each runs its action, then plays a sound and
 * logs the choice.
 */
#include "screens/popups/LumHeartRefillPopupController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/inventory/LumInventoryManager.h"
#include "ui/text/LocString.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumHeartRefillPopupElements);
REGISTER_COMPONENT(LumHeartRefillPopupController);

using Elements = LumHeartRefillPopupElements;

void LumHeartRefillPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("timerText", timerText);
    argField("headerText", headerText);
    argField("bodyText", bodyText);
    argField("singleHeartButtonCostText", singleHeartButtonCostText);
    argField("fullHeartsButtonFullText", fullHeartsButtonFullText);
    argField("fullHeartsButtonOfferPercentageText", fullHeartsButtonOfferPercentageText);
    argField("fullHeartsButtonCostText", fullHeartsButtonCostText);
    argField("exitButton", exitButton, Optional);
    argField("singleHeartButton", singleHeartButton, Optional);
    argField("fullHeartsButton", fullHeartsButton, Optional);
}

void LumHeartRefillPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    // Each layout has its own buttons, so all of them get listeners and a press works whichever
    // layout is displayed.
    ForEachLayout([&](Elements& argLayout) {
        AddClickListener(argLayout.exitButton, Bind(this, &LumHeartRefillPopupController::OnExitButtonPressed));
        AddClickListener(argLayout.singleHeartButton,
                         Bind(this, &LumHeartRefillPopupController::OnSingleHeartButtonPressed));
        AddClickListener(argLayout.fullHeartsButton,
                         Bind(this, &LumHeartRefillPopupController::OnFullHeartsButtonPressed));
    });
}

void LumHeartRefillPopupController::DoUpdate(KRTTimeVals) {
    // Formatted once per update and shared, so the layouts show the same time when the display
    // switches between them.
    const std::string timeLeft = FormatCountdown(LumInventoryManager::instance()->nextTimeToGenerateHeart);
    ForEachLayout([&](Elements& argLayout) { argLayout.timerText->setText(timeLeft); });
}

bool LumHeartRefillPopupController::HandleBackButtonPressed() {
    // Back counts as the exit button, so it also plays the tap sound and logs "Close".
    OnExitButtonPressed();
    return true;
}

void LumHeartRefillPopupController::SetUpPopup(int argSingleHeartCost, int argFullHeartsCost, int argPercentageOff,
                                               Action argOnExit, Action argOnSingleHeart, Action argOnFullHearts) {
    // Weak copies do not keep the owner of an action alive, so that owner has to live for as long
    // as presses should work.
    onExitButtonPressed = argOnExit.Weak();
    onSingleHeartButtonPressed = argOnSingleHeart.Weak();
    onFullHeartsButtonPressed = argOnFullHearts.Weak();
    ForEachLayout([&](Elements& argLayout) {
        // The numbers are written as bare digits: 100, 450 and 10 become "100", "450" and "10",
        // without a currency or percent sign.
        argLayout.singleHeartButtonCostText->setText(std::to_string(argSingleHeartCost));
        argLayout.fullHeartsButtonCostText->setText(std::to_string(argFullHeartsCost));
        argLayout.fullHeartsButtonOfferPercentageText->setText(std::to_string(argPercentageOff));
        argLayout.fullHeartsButtonFullText->setText(LocStringExtentions::Get(LocKey::FULL));
        argLayout.headerText->setText(LocStringExtentions::Get(LocKey::REFILL_HEART_HEADER_TEXT));
        argLayout.bodyText->setText(LocStringExtentions::Get(LocKey::REFILL_HEART_BODY_TEXT));
    });
}

void LumHeartRefillPopupController::OnExitButtonPressed() {
    // The action dismisses the popup, so the lines after it use the shared audio hooks and a
    // constant, and no member.
    onExitButtonPressed();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "Close");
}

void LumHeartRefillPopupController::OnSingleHeartButtonPressed() {
    onSingleHeartButtonPressed();
    LumAudioHooks::instance().singleHeartAddedFromPurchase.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "FillSingleHeart");
}

void LumHeartRefillPopupController::OnFullHeartsButtonPressed() {
    onFullHeartsButtonPressed();
    LumAudioHooks::instance().fullHeartsAddedFromPurchase.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "FillAllHearts");
}

}  // namespace Lumara
