/*
 * Hands every tuning value of the transition asset to a field visitor under the member's own name.
 * The groups follow the order of the header: to the game screen, to the map, the stars, and the
 * map's path and nodes.
 */
#include "screens/world/LumScreenTransitionAnimationParameters.h"

namespace Lumara {

// Registered as an asset and not as a component, so the values live apart from the scene objects
// that use them.
REGISTER_ASSET(LumScreenTransitionAnimationParameters);

// A member added to the header needs a line here as well; without one the visitor never sees it
// and it keeps its initializer. The string is the name the visitor knows the value by, so renaming
// a member need not change it, while changing the string changes what the visitor looks for or
// writes.
void LumScreenTransitionAnimationParameters::Fields(FieldVisitor& argField) {
    argField("toGameScreenCrossFadeDuration", toGameScreenCrossFadeDuration);
    argField("toGameScreenCrossFadeTweenType", toGameScreenCrossFadeTweenType);
    argField("toGameScreenHUDSlideStartDelay", toGameScreenHUDSlideStartDelay);
    argField("replayGameHUDSlideStartDelay", replayGameHUDSlideStartDelay);
    argField("toGameScreenHUDSlideDuration", toGameScreenHUDSlideDuration);
    argField("toGameScreenHUDSlideTweenType", toGameScreenHUDSlideTweenType);
    argField("toGameScreenBoardSlideStartDelay", toGameScreenBoardSlideStartDelay);
    argField("toGameScreenBoardSlideDuration", toGameScreenBoardSlideDuration);
    // An enum and not a number of seconds, as are the tween types.
    argField("toGameScreenBoardSlideDirection", toGameScreenBoardSlideDirection);
    argField("toGameScreenBoardSlideTweenType", toGameScreenBoardSlideTweenType);

    argField("toSagaMapCrossFadeDuration", toSagaMapCrossFadeDuration);
    argField("toSagaMapCrossFadeTweenType", toSagaMapCrossFadeTweenType);
    argField("headerSlideOutDuration", headerSlideOutDuration);

    argField("starPulseDuration", starPulseDuration);
    argField("starPulseScaleFactor", starPulseScaleFactor);
    argField("starMoveDuration", starMoveDuration);
    argField("starMoveDelay", starMoveDelay);
    argField("starMoveDelayAfterPrizeBox", starMoveDelayAfterPrizeBox);
    argField("starMoveDelayPerStar", starMoveDelayPerStar);
    argField("starMeterLandPulseDuration", starMeterLandPulseDuration);
    argField("starMeterLandPulseScaleFactor", starMeterLandPulseScaleFactor);
    argField("starMeterDrainDuration", starMeterDrainDuration);

    argField("sagaMapPathFillDuration", sagaMapPathFillDuration);
    argField("sagaMapPathFillTweenType", sagaMapPathFillTweenType);
    argField("sagaMapNodePulsePathFillOverlapDuration", sagaMapNodePulsePathFillOverlapDuration);
    argField("sagaMapNodePulseDuration", sagaMapNodePulseDuration);
    argField("sagaMapNodePulseTweenType", sagaMapNodePulseTweenType);
    argField("sagaMapPrizeBoxUIDelay", sagaMapPrizeBoxUIDelay);
}

}  // namespace Lumara
