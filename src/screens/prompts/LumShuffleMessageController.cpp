/*
 * Shows and hides a message in two stages: the fader brings in the whole band, then the current
 * layout's text grows to full size. The controller starts or stops the text only if the fader
 * reports a real change, so repeated calls do not restart the animation.
 */
#include "screens/prompts/LumShuffleMessageController.h"

#include "platform/canvas/CanvasGroup.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumShuffleMessageElements);
REGISTER_COMPONENT(LumShuffleMessageController);

void LumShuffleMessageElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("textContainer", textContainer);
    argField("textAppearDuration", textAppearDuration);
    argField("textAppearMinScale", textAppearMinScale);
    argField("textAppearEaseType", textAppearEaseType);
}

void LumShuffleMessageElements::PlayTextAppearAnimation(float argDelay) {
    // This has to come first, because it also sets the scale back to 1 and would undo the starting
    // scale below.
    CancelAllAnimations();
    const Vector3 startScale(textAppearMinScale, textAppearMinScale, 1);
    // Set at once, since the tween waits out argDelay. With a delay of 0.2 and a duration of 0.2,
    // the text stays small for 0.2 seconds and is full size at 0.4.
    textContainer->setLocalScale(startScale);
    textAppearTween = KRTScaleTweener::Create(startScale, Vector3(1), textContainer,
                                              {textAppearDuration, argDelay, textAppearEaseType});
    textAppearTween->Start();
}

void LumShuffleMessageElements::CancelAllAnimations() {
    LumHudUtil::CancelTween(textAppearTween);
    textContainer->setLocalScale(Vector3(1));
}

void LumShuffleMessageController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    fader.Fields(argField);
}

void LumShuffleMessageController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    fader.HideImmediately();
}

void LumShuffleMessageController::Show() {
    if (fader.Show()) {
        // Being the last sibling draws it over the others under the same parent.
        transform().SetAsLastSibling();
        currentlyDisplayedElement()->PlayTextAppearAnimation(fader.fadeDuration());
    }
}

void LumShuffleMessageController::Hide() {
    if (fader.Hide()) {
        // Every layout is reset, not just the current one, as the layout may have changed since
        // the text was started.
        ForEachLayout(&LumShuffleMessageElements::CancelAllAnimations);
    }
}

}  // namespace Lumara
