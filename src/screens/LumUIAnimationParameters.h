#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"
#include "ui/tween/KRTEasing.h"

namespace Lumara {

class LumCollectCoinEffect;
class LumPopupTextEffect;
class LumStarEarnedEffect;

/// The timings, scales and effects of the HUD's animations (`tuning/ui_animation`). Durations are in seconds.
class LumUIAnimationParameters : public DataAsset {
public:
    /// The UI manager's.
    static Ref<LumUIAnimationParameters> instance();
    /// The shape of a pulse: 0 at both ends of `argTime` and 1 in its middle, with an easing for each half.
    static float GetPulseValue(float argTime, TweenEasing argOutEasing, TweenEasing argReturnEasing);

    void Fields(FieldVisitor& argField) override;

    /// The score meter's share of its maximum a second.
    float scoreMeterPercentFillSpeed = 0.2f;
    /// One for each star.
    std::vector<Template<LumStarEarnedEffect>> starEarnedEffectPrefab;

    float lowMovesPulseDuration = 0.2f;
    float lowMovesPulseIntensity = 2;
    /// Half-waves a pulse.
    float lowMovesPulseFrequency = 2;
    float lowMovesPulseStartScale = 0.95f;
    float lowMovesPulsePeakScale = 1.25f;

    float instructionPromptDismissDuration = 0.2f;
    float instructionPromptDismissDelay = 0.4f;

    float currentLevelButtonFadeDuration = 0.15f;
    float currentLevelButtonFadeDelay = 0;
    /// The button shows once the map is scrolled more than this many segments from the newest level.
    float indexOffsetToShowCurrentLevelButton = 2;

    float prelevelBoosterSelectedPulseMaxScale = 1.2f;
    float prelevelBoosterSelectedPulseDuration = 0.6f;
    TweenEasing prelevelBoosterSelectedPulseEasing = TweenEasing::Linear;
    float prelevelBoosterDeselectedShrinkDuration = 0.15f;

    float inventoryHeaderFadeInDuration = 0.2f;
    TweenEasing inventoryHeaderFadeInEasing = TweenEasing::QuadIn;
    float inventoryHeaderFadeOutDuration = 0.2f;
    TweenEasing inventoryHeaderFadeOutEasing = TweenEasing::QuadOut;

    float heartPulseDuration = 1;
    float heartPulsePauseAtPeakScaleDuration = 0.2f;
    float infiniteHeartsAwardedPulseStartScale = 1;
    float infiniteHeartsAwardedPulsePeakScale = 1.4f;
    TweenEasing infiniteHeartsAwardedPulseOutTweenEasing = TweenEasing::BounceOut;
    TweenEasing infiniteHeartsAwardedPulseReturnTweenEasing = TweenEasing::BackIn;
    float heartGainedPulseStartScale = 1;
    float heartGainedPulsePeakScale = 1.25f;
    TweenEasing heartGainedPulseOutTweenEasing = TweenEasing::BounceOut;
    TweenEasing heartGainedPulseReturnTweenEasing = TweenEasing::BounceIn;
    float heartLostPulseStartScale = 1;
    float heartLostPulsePeakScale = 1.25f;
    TweenEasing heartLostPulseOutTweenEasing = TweenEasing::ElasticOut;
    TweenEasing heartLostPulseReturnTweenEasing = TweenEasing::BounceOut;

    Template<LumCollectCoinEffect> collectCoinEffectPrefab;
    Template<LumPopupTextEffect> popupTextEffectPrefab;
    std::string collectCoinsPopupTextFormatString = "+{0:N0}<sprite name=\"currency\">";

    float winStreakMeterFadeInDuration = 0.2f;
    float winStreakMeterFadeOutDuration = 0.2f;
    float winStreakMeterGameWonSlideInDuration = 0.5f;
    TweenEasing winStreakMeterGameWonSlideInTweenEasing = TweenEasing::QuadOut;
    float winStreakMeterGameWonYPosition = -4;
    float winStreakMeterSlideInDelay = 1;
    float winStreakMeterFillDuration = 1;
    TweenEasing winStreakMeterFillTweenEasing = TweenEasing::Linear;
    TweenEasing winStreakMeterSpecialPulseOutTweenEasing = TweenEasing::BounceOut;
    TweenEasing winStreakMeterSpecialPulseInTweenEasing = TweenEasing::BackIn;
    float winStreakMeterSpecialPulsePeakScale = 1.4f;
    float winStreakMeterSpecialPulseDuration = 1.25f;
    float winStreakMeterDismissDelay = 0.75f;
};

}  // namespace Lumara
