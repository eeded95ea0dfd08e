/*
 * Connects the buttons of each layout to two actions that the caller supplies, and gives both
 * answers the same ending. The close button, the back key and a tap on the dimmer all lead to the
 * exit action, the shuffle button to the other. Both then pass through Answer, which runs the
 * action, logs the choice and dismisses the popup.
 */
#include "screens/prompts/LumShuffleBoosterPopupController.h"

#include "board/audio/LumAudioHooks.h"
#include "platform/canvas/Button.h"

namespace Lumara {

using Popup = LumShuffleBoosterPopupController;

REGISTER_COMPONENT(LumShuffleBoosterPopupElements);
REGISTER_COMPONENT(LumShuffleBoosterPopupController);

void LumShuffleBoosterPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("exitButton", exitButton, Optional);
    argField("shuffleButton", shuffleButton, Optional);
}

void LumShuffleBoosterPopupElements::SetExitButtonCallback(const Action& argAction) {
    LumPopupUtil::AddClickListener(exitButton, argAction);
}

void LumShuffleBoosterPopupElements::SetShuffleButtonCallback(const Action& argAction) {
    LumPopupUtil::AddClickListener(shuffleButton, argAction);
}

void LumShuffleBoosterPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](LumShuffleBoosterPopupElements& argLayout) {
        // The listeners hold the controller's methods, not the stored actions, so
        // SetupButtonActions may come after Init or replace the actions later.
        argLayout.SetExitButtonCallback(Bind(this, &Popup::OnExitButtonPressed));
        argLayout.SetShuffleButtonCallback(Bind(this, &Popup::OnShuffleButtonPressed));
    });
}

// Answer calls whichever is chosen without testing it, so both have to be set before the popup can
// be answered.
void LumShuffleBoosterPopupController::SetupButtonActions(Action argOnExit, Action argOnShuffle) {
    delOnExitButtonPressed = std::move(argOnExit);
    delOnShuffleButtonPressed = std::move(argOnShuffle);
}

void LumShuffleBoosterPopupController::ViewWillBeShown() {
    LumAudioHooks::instance().windowInSound.Play();
}

bool LumShuffleBoosterPopupController::HandleBackButtonPressed() {
    OnExitButtonPressed();
    return true;
}

// The action runs while the popup is still up; the dismissal and the closing sound come last.
void LumShuffleBoosterPopupController::Answer(const Action& argAction, const std::string& argOption) {
    argAction();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LumPopupUtil::LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption, LumBoosterType::SHUFFLE);
    DismissSelf();
    LumAudioHooks::instance().windowOutSound.Play();
}

}  // namespace Lumara
