/*
 * A plain data holder for the animations between the game screen and the map; it computes nothing,
 * and its initializers are the values a new instance starts with.
 */
#pragma once

#include "platform/scene/DataAsset.h"
#include "ui/tween/KRTEasing.h"

namespace Lumara {

// The enumerators are numbered from 0 for LeftSide to 3 for Bottom, so inserting one in the middle
// renumbers those after it.
enum class ScreenTransitionDirection { LeftSide, RightSide, Top, Bottom };
enum class ScreenTransitionType { In, Out };

/// The timing, in seconds, of the switches between the screens and of the rewards on the map.
class LumScreenTransitionAnimationParameters : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    // Cross-fade, HUD slide and board slide have separate timings and may overlap. Counted from
    // one common start, the defaults end at 0.5 for the fade, 0.1 + 0.3 = 0.4 for the HUD and 0 +
    // 0.8 = 0.8 for the board.
    float toGameScreenCrossFadeDuration = 0.5f;
    TweenEasing toGameScreenCrossFadeTweenType = TweenEasing::QuadInOut;
    float toGameScreenHUDSlideStartDelay = 0.1f;
    float replayGameHUDSlideStartDelay = 0.15f;
    float toGameScreenHUDSlideDuration = 0.3f;
    // BackOut, as the easing is commonly defined, runs past its end value and settles back.
    TweenEasing toGameScreenHUDSlideTweenType = TweenEasing::BackOut;
    float toGameScreenBoardSlideStartDelay = 0;
    float toGameScreenBoardSlideDuration = 0.8f;
    ScreenTransitionDirection toGameScreenBoardSlideDirection = ScreenTransitionDirection::RightSide;
    TweenEasing toGameScreenBoardSlideTweenType = TweenEasing::BackOut;

    float toSagaMapCrossFadeDuration = 0.5f;
    TweenEasing toSagaMapCrossFadeTweenType = TweenEasing::QuadInOut;
    float headerSlideOutDuration = 0.5f;

    float starPulseDuration = 0.25f;
    // A ratio and not a time, like the other scale factor below.
    float starPulseScaleFactor = 1.25f;
    float starMoveDuration = 1;
    float starMoveDelay = 1;
    float starMoveDelayAfterPrizeBox = 0.1f;
    float starMoveDelayPerStar = 0.15f;
    float starMeterLandPulseDuration = 0.15f;
    float starMeterLandPulseScaleFactor = 1.2f;
    float starMeterDrainDuration = 0.25f;

    float sagaMapPathFillDuration = 1.25f;
    TweenEasing sagaMapPathFillTweenType = TweenEasing::CubeIn;
    float sagaMapNodePulsePathFillOverlapDuration = 0;
    float sagaMapNodePulseDuration = 0.75f;
    TweenEasing sagaMapNodePulseTweenType = TweenEasing::ElasticOut;
    float sagaMapPrizeBoxUIDelay = 1;
};

}  // namespace Lumara
