/*
 * Builds on the platform's button in three layers: an optional label, further graphics tinted by
 * selection state, and a pair of signals for press and release. The overriding handlers call their
 * base first, so the ordinary button behaviour comes before what they add.
 */
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(KRTButton);
REGISTER_COMPONENT(KRTTMPButton);
REGISTER_COMPONENT(KRTPressReleaseTMPButton);

void KRTButton::Fields(FieldVisitor& argField) {
    Button::Fields(argField);
    argField("label", label, Optional);
}

void KRTTMPButton::TransitionTarget::Fields(FieldVisitor& argField) {
    argField("graphic", graphic);
    argField("colors", colors);
}

void KRTTMPButton::Fields(FieldVisitor& argField) {
    KRTButton::Fields(argField);
    argField("additionalTransitionTargets", additionalTransitionTargets);
}

void KRTTMPButton::DoStateTransition(SelectionState argState, bool argInstant) {
    KRTButton::DoStateTransition(argState, argInstant);
    for (const auto& [graphic, tints] : additionalTransitionTargets) {
        if (graphic && graphic->sceneObject().activeInHierarchy()) {
            // An instant change is a fade of zero seconds; otherwise the target's own duration
            // applies, not the button's.
            graphic->CrossFadeColor(tints.TintFor(argState), argInstant ? 0 : tints.fadeDuration);
        }
    }
}

void KRTPressReleaseTMPButton::OnPointerDown(const PointerEvent& argEvent) {
    KRTTMPButton::OnPointerDown(argEvent);
    isPressed = true;
    onPress.Trigger();
}

void KRTPressReleaseTMPButton::OnPointerUp(const PointerEvent& argEvent) {
    KRTTMPButton::OnPointerUp(argEvent);
    Release();
}

void KRTPressReleaseTMPButton::OnPointerExit(const PointerEvent& argEvent) {
    KRTTMPButton::OnPointerExit(argEvent);
    Release();
}

void KRTPressReleaseTMPButton::Release() {
    // The flag is cleared before the signal goes out, so sliding off and then lifting gives one
    // onRelease, and a pointer that leaves without having pressed gives none.
    if (std::exchange(isPressed, false)) {
        onRelease.Trigger();
    }
}
