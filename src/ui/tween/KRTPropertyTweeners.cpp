/*
 * Holds the last step of each property tween, where an interpolated value is put into its target.
 * The base's `PerformTween` checks the target, computes the value and calls `Write`, so no `Write`
 * here tests for null. Classes that need more than a range and a target run the base's `Init`
 * first and then store their own extras.
 */
#include "ui/tween/KRTPropertyTweeners.h"

#include "platform/audio/AudioSource.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/Slider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

void KRTCanvasGroupAlphaTweener::Write(CanvasGroup& argTarget, float argValue) {
    argTarget.setAlpha(argValue);
}

void KRTUIGraphicColorTweener::Write(Graphic& argTarget, Color argValue) {
    argTarget.setColor(argValue);
}

void KRTTextColorTweener::Write(Text& argTarget, Color argValue) {
    argTarget.setColor(argValue);
}

void KRTSliderValueTweener::Write(Slider& argTarget, float argValue) {
    argTarget.setValue(argValue);
}

void KRTLayoutElementTweener::Init(float argFrom, float argTo, Ref<LayoutElement> argTarget,
                                   LayoutElementProperty argProperty, KRTTweenTiming argTiming) {
    KRTPropertyTweenerBase::Init(argFrom, argTo, std::move(argTarget), std::move(argTiming));
    // A pooled tweener may have served another property before, so every `Init` has to overwrite
    // the choice.
    propertyToTween = argProperty;
}

void KRTLayoutElementTweener::Write(LayoutElement& argTarget, float argValue) {
    // Each case returns, and a value outside the enum writes nothing.
    switch (propertyToTween) {
        case LayoutElementProperty::MinWidth:
            return argTarget.setMinWidth(argValue);
        case LayoutElementProperty::MinHeight:
            return argTarget.setMinHeight(argValue);
        case LayoutElementProperty::PreferredWidth:
            return argTarget.setPreferredWidth(argValue);
        case LayoutElementProperty::PreferredHeight:
            return argTarget.setPreferredHeight(argValue);
    }
}

void KRTNumericLabelTweener::Init(float argFrom, float argTo, Ref<Text> argTarget, ValueFormatter argValueFormatter,
                                  KRTTweenTiming argTiming) {
    KRTPropertyTweenerBase::Init(argFrom, argTo, std::move(argTarget), std::move(argTiming));
    valueFormatter = std::move(argValueFormatter);
    // `HoldCallbacks` reaches only the formatter present when it is called, so a new one has to be
    // put under the current hold here.
    Rehold(valueFormatter, callbackHold());
}

void KRTNumericLabelTweener::HoldCallbacks(KRTCallbackHold argHold) {
    // The base has to be told as well, since this override replaces its version and adds only the
    // formatter.
    KRTTweenerBase::HoldCallbacks(argHold);
    Rehold(valueFormatter, argHold);
}

void KRTNumericLabelTweener::Write(Text& argTarget, float argValue) {
    if (valueFormatter) {
        // The formatter gets the raw interpolated number, so rounding is its job: from 0 to 10, a
        // factor of 0.25 passes 2.5.
        argTarget.setText(valueFormatter(argValue));
    }
}

void KRTSpriteRendererColorTweener::Write(SpriteRenderer& argTarget, Color argValue) {
    argTarget.color = argValue;
}

void KRTMaterialColorTweener::Write(Material& argTarget, Color argValue) {
    argTarget.setColor(argValue);
}

void KRTMaterialColorNamedTweener::Init(Color argFrom, Color argTo, Ref<Material> argTarget, std::string argColorName,
                                        KRTTweenTiming argTiming) {
    KRTPropertyTweenerBase::Init(argFrom, argTo, std::move(argTarget), std::move(argTiming));
    colorName = std::move(argColorName);
}

void KRTMaterialColorNamedTweener::Write(Material& argTarget, Color argValue) {
    argTarget.SetColor(colorName, argValue);
}

void KRTVertexColorTweener::Write(MeshFilter& argTarget, Color argValue) {
    if (argTarget.mesh) {
        // `assign` also sets the length, so a mesh with no colours, or too many, ends up with
        // exactly one for each vertex.
        argTarget.mesh->colors.assign(argTarget.mesh->vertices.size(), argValue);
    }
}

void KRTAudioSourceVolumeTweener::Init(float argFrom, float argTo, Ref<AudioSource> argTarget,
                                       KRTTweenTiming argTiming) {
    KRTPropertyTweenerBase::Init(argFrom, argTo, std::move(argTarget), std::move(argTiming));
    // Comes after the base's `Init`, so that this setting has the last word.
    setBlockFrameRateLimiter(false);
}

void KRTAudioSourceVolumeTweener::Write(AudioSource& argTarget, float argValue) {
    argTarget.setVolume(argValue);
}
