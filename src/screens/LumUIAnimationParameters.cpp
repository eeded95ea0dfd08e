/*
 * Supplies one shared set of tuning values for UI animation, and the curve that turns a time into
 * a pulse strength. The set belongs to the UI manager and instance() reads it from there, so no
 * copy is kept here. Fields() ties each member to a text key, while GetPulseValue() touches no
 * member and works purely from its arguments.
 */
#include "screens/LumUIAnimationParameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screens/LumUIManager.h"

namespace Lumara {

REGISTER_ASSET(LumUIAnimationParameters);

// Goes through the game's UI manager on every call and dereferences it unchecked, so the manager
// has to exist before anything asks for these values.
Ref<LumUIAnimationParameters> LumUIAnimationParameters::instance() {
    return LumUIManager::gameInstance()->uiAnimationParams().get();
}

// A half sine wave supplies the rise and fall, and the easing then reshapes the wave's height
// rather than the time. With Linear for both halves, 0.25 and 0.75 both give about 0.71. Since the
// wave falls from 1 to 0 in the second half, the return easing is run through backwards. At
// exactly 0.5 the return easing is already the one in use.
float LumUIAnimationParameters::GetPulseValue(float argTime, TweenEasing argOutEasing, TweenEasing argReturnEasing) {
    const float wave = std::sin(argTime * std::numbers::pi_v<float>);
    // Easings such as BackIn and ElasticOut leave the 0 to 1 range on their way, and the clamp
    // cuts that off. It also hides the tiny negative sine that float rounding gives at a time of
    // 1.
    return std::clamp(KRTEasing::EaseValue(argTime < 0.5f ? argOutEasing : argReturnEasing, wave), 0.0f, 1.0f);
}

// The key strings are separate from the member identifiers, so renaming a member does not rename
// its key. The two have to be kept in step by hand.
void LumUIAnimationParameters::Fields(FieldVisitor& argField) {
    // At the default of 0.2 a second, an empty meter takes five seconds to fill.
    argField("scoreMeterPercentFillSpeed", scoreMeterPercentFillSpeed);
    argField("starEarnedEffectPrefab", starEarnedEffectPrefab);
    argField("lowMovesPulseDuration", lowMovesPulseDuration);
    argField("lowMovesPulseIntensity", lowMovesPulseIntensity);
    // With the defaults, two half-waves share a pulse of 0.2 seconds, which leaves 0.1 seconds for
    // each.
    argField("lowMovesPulseFrequency", lowMovesPulseFrequency);
    argField("lowMovesPulseStartScale", lowMovesPulseStartScale);
    argField("lowMovesPulsePeakScale", lowMovesPulsePeakScale);
    argField("instructionPromptDismissDuration", instructionPromptDismissDuration);
    argField("instructionPromptDismissDelay", instructionPromptDismissDelay);
    argField("currentLevelButtonFadeDuration", currentLevelButtonFadeDuration);
    argField("currentLevelButtonFadeDelay", currentLevelButtonFadeDelay);
    argField("indexOffsetToShowCurrentLevelButton", indexOffsetToShowCurrentLevelButton);
    argField("prelevelBoosterSelectedPulseMaxScale", prelevelBoosterSelectedPulseMaxScale);
    argField("prelevelBoosterSelectedPulseDuration", prelevelBoosterSelectedPulseDuration);
    argField("prelevelBoosterSelectedPulseEasing", prelevelBoosterSelectedPulseEasing);
    argField("prelevelBoosterDeselectedShrinkDuration", prelevelBoosterDeselectedShrinkDuration);
    argField("inventoryHeaderFadeInDuration", inventoryHeaderFadeInDuration);
    argField("inventoryHeaderFadeInEasing", inventoryHeaderFadeInEasing);
    argField("inventoryHeaderFadeOutDuration", inventoryHeaderFadeOutDuration);
    argField("inventoryHeaderFadeOutEasing", inventoryHeaderFadeOutEasing);
    argField("heartPulseDuration", heartPulseDuration);
    argField("heartPulsePauseAtPeakScaleDuration", heartPulsePauseAtPeakScaleDuration);
    argField("infiniteHeartsAwardedPulseStartScale", infiniteHeartsAwardedPulseStartScale);
    argField("infiniteHeartsAwardedPulsePeakScale", infiniteHeartsAwardedPulsePeakScale);
    argField("infiniteHeartsAwardedPulseOutTweenEasing", infiniteHeartsAwardedPulseOutTweenEasing);
    argField("infiniteHeartsAwardedPulseReturnTweenEasing", infiniteHeartsAwardedPulseReturnTweenEasing);
    argField("heartGainedPulseStartScale", heartGainedPulseStartScale);
    argField("heartGainedPulsePeakScale", heartGainedPulsePeakScale);
    argField("heartGainedPulseOutTweenEasing", heartGainedPulseOutTweenEasing);
    argField("heartGainedPulseReturnTweenEasing", heartGainedPulseReturnTweenEasing);
    argField("heartLostPulseStartScale", heartLostPulseStartScale);
    argField("heartLostPulsePeakScale", heartLostPulsePeakScale);
    argField("heartLostPulseOutTweenEasing", heartLostPulseOutTweenEasing);
    argField("heartLostPulseReturnTweenEasing", heartLostPulseReturnTweenEasing);
    argField("collectCoinEffectPrefab", collectCoinEffectPrefab);
    argField("popupTextEffectPrefab", popupTextEffectPrefab);
    argField("collectCoinsPopupTextFormatString", collectCoinsPopupTextFormatString);
    argField("winStreakMeterFadeInDuration", winStreakMeterFadeInDuration);
    argField("winStreakMeterFadeOutDuration", winStreakMeterFadeOutDuration);
    argField("winStreakMeterGameWonSlideInDuration", winStreakMeterGameWonSlideInDuration);
    argField("winStreakMeterGameWonSlideInTweenEasing", winStreakMeterGameWonSlideInTweenEasing);
    argField("winStreakMeterGameWonYPosition", winStreakMeterGameWonYPosition);
    argField("winStreakMeterSlideInDelay", winStreakMeterSlideInDelay);
    argField("winStreakMeterFillDuration", winStreakMeterFillDuration);
    argField("winStreakMeterFillTweenEasing", winStreakMeterFillTweenEasing);
    argField("winStreakMeterSpecialPulseOutTweenEasing", winStreakMeterSpecialPulseOutTweenEasing);
    argField("winStreakMeterSpecialPulseInTweenEasing", winStreakMeterSpecialPulseInTweenEasing);
    argField("winStreakMeterSpecialPulsePeakScale", winStreakMeterSpecialPulsePeakScale);
    argField("winStreakMeterSpecialPulseDuration", winStreakMeterSpecialPulseDuration);
    argField("winStreakMeterDismissDelay", winStreakMeterDismissDelay);
}

}  // namespace Lumara
