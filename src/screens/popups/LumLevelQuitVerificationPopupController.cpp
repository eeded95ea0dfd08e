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

void LumLevelQuitVerificationPopupController::Init(const KRTLayout& argCurrentLayout,
                                                   const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](Elements& argLayout) {
        AddClickListener(argLayout.exitButton,
                         Bind(this, &LumLevelQuitVerificationPopupController::OnExitButtonPressed));
        AddClickListener(argLayout.quitButton,
                         Bind(this, &LumLevelQuitVerificationPopupController::OnQuitButtonPressed));
    });
}

bool LumLevelQuitVerificationPopupController::HandleBackButtonPressed() {
    OnExitButtonPressed();
    return true;
}

void LumLevelQuitVerificationPopupController::SetUpPopup(const std::string& argHeaderText,
                                                         const std::string& argBodyText,
                                                         const std::string& argQuitButtonText,
                                                         bool argWillLoseWinStreak, Action argOnExitButtonPressed,
                                                         Action argOnQuitButtonPressed) {
    onExitButtonPressed = argOnExitButtonPressed.Weak();
    onQuitButtonPressed = argOnQuitButtonPressed.Weak();
    ForEachLayout([&](Elements& argLayout) {
        argLayout.headerText->setText(argHeaderText);
        argLayout.bodyText->setText(argBodyText);
        argLayout.quitButtonText->setText(argQuitButtonText);
        argLayout.imageContainer->sceneObject().SetActive(!argWillLoseWinStreak);
    });
    SetWinStreakMeterVisible(argWillLoseWinStreak);
    SetWinStreakMeterProgress(LumGameLogic::instance()->currentWinStreak());
}

void LumLevelQuitVerificationPopupController::SetWinStreakMeterProgress(int argStreak) {
    ForEachLayout([&](Elements& argLayout) { argLayout.winStreakMeter->SetMeterProgress(argStreak); });
}

void LumLevelQuitVerificationPopupController::SetWinStreakMeterVisible(bool argVisible) {
    ForEachLayout([&](Elements& argLayout) { argLayout.winStreakMeter->SetVisible(argVisible); });
}

void LumLevelQuitVerificationPopupController::HandlePress(const Action& argAction, const std::string& argOption) {
    argAction();
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption);
}

}  // namespace Lumara
