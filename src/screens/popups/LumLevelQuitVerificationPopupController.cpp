/*
 * Fills the popup that asks before a level is left, and forwards the player's answer. Init binds
 * both buttons of each layout to the controller; SetUpPopup then provides the actions, the texts
 * and the choice between a picture and the win-streak meter. Settings go to all layouts, so a
 * layout change needs no new setup. A press runs the stored action, then plays the tap sound and
 * logs the option.
 */
#include "screens/popups/LumLevelQuitVerificationPopupController.h"

#include "board/audio/LumAudioHooks.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumLevelQuitVerificationPopupElements);
REGISTER_COMPONENT(LumLevelQuitVerificationPopupController);

using Elements = LumLevelQuitVerificationPopupElements;

void LumLevelQuitVerificationPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("exitButton", exitButton);
    argField("quitButton", quitButton);
    argField("headerText", headerText);
    argField("bodyText", bodyText);
    argField("quitButtonText", quitButtonText);
    argField("imageContainer", imageContainer);
    argField("winStreakMeter", winStreakMeter);
}

void LumLevelQuitVerificationPopupElements::SetExitButtonCallBack(const Action& argAction) {
    if (argAction) {
        AddClickListener(exitButton, argAction);
    }
}

void LumLevelQuitVerificationPopupElements::SetQuitButtonCallBack(const Action& argAction) {
    if (argAction) {
        AddClickListener(quitButton, argAction);
    }
}

void LumLevelQuitVerificationPopupElements::SetHeaderText(const std::string& argText) {
    headerText->setText(argText);
}

void LumLevelQuitVerificationPopupElements::SetBodyText(const std::string& argText) {
    bodyText->setText(argText);
}

void LumLevelQuitVerificationPopupElements::SetQuitButtonText(const std::string& argText) {
    quitButtonText->setText(argText);
}

void LumLevelQuitVerificationPopupElements::SetImageContainerVisible(bool argVisible) {
    // The reference is to a transform, so visibility is switched on the scene object that carries
    // it.
    imageContainer->sceneObject().SetActive(argVisible);
}

void LumLevelQuitVerificationPopupElements::SetWinStreakMeterVisible(bool argVisible) {
    winStreakMeter->SetVisible(argVisible);
}

void LumLevelQuitVerificationPopupElements::SetWinStreakMeterProgress(int argStreak) {
    winStreakMeter->SetMeterProgress(argStreak);
}

void LumLevelQuitVerificationPopupController::Init(const KRTLayout& argCurrentLayout,
                                                   const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](Elements& argLayout) {
        // The listener targets the controller's handler, not the creator's action, so SetUpPopup
        // can replace the actions without touching the buttons.
        argLayout.SetExitButtonCallBack(Bind(this, &LumLevelQuitVerificationPopupController::OnExitButtonPressed));
        argLayout.SetQuitButtonCallBack(Bind(this, &LumLevelQuitVerificationPopupController::OnQuitButtonPressed));
    });
}

bool LumLevelQuitVerificationPopupController::HandleBackButtonPressed() {
    // Back counts as closing the popup and does not run the quit action.
    OnExitButtonPressed();
    return true;
}

void LumLevelQuitVerificationPopupController::SetUpPopup(const std::string& argHeaderText,
                                                         const std::string& argBodyText,
                                                         const std::string& argQuitButtonText,
                                                         bool argWillLoseWinStreak, Action argOnExitButtonPressed,
                                                         Action argOnQuitButtonPressed) {
    // Only weak copies are kept, so whoever owns the actions has to stay alive while the popup can
    // be pressed.
    onExitButtonPressed = argOnExitButtonPressed.Weak();
    onQuitButtonPressed = argOnQuitButtonPressed.Weak();
    ForEachLayout([&](Elements& argLayout) {
        argLayout.SetHeaderText(argHeaderText);
        argLayout.SetBodyText(argBodyText);
        argLayout.SetQuitButtonText(argQuitButtonText);
        // Picture and meter take turns. With a streak of 3 at stake, the picture is hidden and the
        // meter shows 3; with nothing at stake, the picture is shown and the meter is hidden.
        argLayout.SetImageContainerVisible(!argWillLoseWinStreak);
    });
    SetWinStreakMeterVisible(argWillLoseWinStreak);
    // Set even while the meter is hidden, so a later SetWinStreakMeterVisible(true) has a value to
    // show. The number is read once and does not follow the game logic afterwards.
    SetWinStreakMeterProgress(LumGameLogic::instance()->currentWinStreak());
}

void LumLevelQuitVerificationPopupController::SetWinStreakMeterProgress(int argStreak) {
    ForEachLayout(&Elements::SetWinStreakMeterProgress, argStreak);
}

void LumLevelQuitVerificationPopupController::SetWinStreakMeterVisible(bool argVisible) {
    ForEachLayout(&Elements::SetWinStreakMeterVisible, argVisible);
}

void LumLevelQuitVerificationPopupController::HandlePress(const Action& argAction, const std::string& argOption) {
    // The action comes first and dismisses the popup; the sound and the log after it need only
    // shared objects, a constant and argOption, which the caller keeps alive until this returns.
    argAction();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption);
}

}  // namespace Lumara
