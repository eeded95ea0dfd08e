/*
 * Shows the win streak introduction with a sound and sends its buttons, the back button and the
 * dimmer through one exit handler, which plays the sounds, logs and dismisses.
 */
#include "screens/popups/LumWinStreakFTUEController.h"

#include "board/audio/LumAudioHooks.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumWinStreakFTUEElements);
REGISTER_COMPONENT(LumWinStreakFTUEController);

void LumWinStreakFTUEElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    // Either button may be absent from a layout.
    argField("exitButton", exitButton, Optional);
    argField("closeButton", closeButton, Optional);
}

void LumWinStreakFTUEController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    // One action serves both buttons in every layout, so they cannot drift apart in behaviour.
    const Action exit = Bind(this, &LumWinStreakFTUEController::OnExitButtonPressed);
    ForEachLayout([&](LumWinStreakFTUEElements& argLayout) {
        AddClickListener(argLayout.exitButton, exit);
        AddClickListener(argLayout.closeButton, exit);
    });
}

void LumWinStreakFTUEController::ViewWillBeShown() {
    LumAudioHooks::instance().winStreakFTUEPopup.Play();
}

bool LumWinStreakFTUEController::HandleBackButtonPressed() {
    OnExitButtonPressed();
    return true;
}

// The dimmer and the back button come here too, so they are logged as "Close" just like a press on
// a button.
void LumWinStreakFTUEController::OnExitButtonPressed() {
    LumAudioHooks::instance().buttonShortTapSound.Play();
    LumAudioHooks::instance().windowOutSound.Play();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, "Close");
    DismissSelf();
}

}  // namespace Lumara
