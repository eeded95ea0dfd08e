/*
 * Ties the tuning values of the board's animations to the names they have as asset fields, and
 * gives access to the set in use. A visitor passed to Fields meets each name together with its
 * member, and nested steps describe themselves in the same way. Other code reads the values
 * through instance(), which takes them from the current game logic.
 */
#include "board/LumAnimationParameters.h"

#include "game/logic/LumGameLogic.h"

namespace Lumara {

REGISTER_ASSET(LumAnimationParameters);

// This class keeps no instance of its own. The call needs a LumGameLogic that exists and has its
// parameters assigned, and the reference is to the object which that game logic refers to.
const LumAnimationParameters& LumAnimationParameters::instance() {
    return *LumGameLogic::instance()->lumAnimationParameters;
}

// Describes a single step. It has a name list of its own, so "position" or "duration" here does
// not clash with the fields of the asset around it.
void LumAnimationParameters::DropAnimationStep::Fields(FieldVisitor& argField) {
    argField("position", position);
    argField("scale", scale);
    argField("duration", duration);
    argField("easingStyle", easingStyle);
}

// The name and the member on a line are independent, and the compiler does not check that they
// agree: a copied line with only one half changed ties a name to the wrong value. A new member
// needs a line here, or visitors never meet it. Renaming a member does not require a new text, and
// changing the text changes the name that the visitor sees.
void LumAnimationParameters::Fields(FieldVisitor& argField) {
    argField("standardDamageCascadeStepDuration", standardDamageCascadeStepDuration);
    // The fall has no duration among its values: it is given by a top speed, factors for gravity
    // and friction, and a delay.
    argField("gemFallMaxSpeed", gemFallMaxSpeed);
    argField("gemFallGravityFactor", gemFallGravityFactor);
    argField("gemFallDelay", gemFallDelay);
    argField("gemFallBlockedFrictionFactor", gemFallBlockedFrictionFactor);

    // Landing has two parts, a bounce and a squash, each with its own duration. Only the bounce
    // has a delay.
    argField("landBounceDuration", landBounceDuration);
    argField("landBounceDelay", landBounceDelay);
    argField("landBounceOffsetDistance", landBounceOffsetDistance);
    argField("landSquashDuration", landSquashDuration);
    argField("landSquashScaleOffset", landSquashScaleOffset);

    argField("draggingMoveSpeed", draggingMoveSpeed);
    argField("dragPulseDuration", dragPulseDuration);
    argField("dragPulseScaleFactor", dragPulseScaleFactor);
    // The swap, the swap back and the blocked swap are tuned apart, so a new duration for one
    // leaves the others alone. The first two have a delay and one easing style each; the blocked
    // swap has squash values and separate easings for position and scale.
    argField("swapDuration", swapDuration);
    argField("swapDelay", swapDelay);
    argField("swapEasingStyle", swapEasingStyle);
    argField("swapBackDuration", swapBackDuration);
    argField("swapBackDelay", swapBackDelay);
    argField("swapBackEasingStyle", swapBackEasingStyle);
    argField("swapBlockedDuration", swapBlockedDuration);
    argField("swapBlockedSquishFactor", swapBlockedSquishFactor);
    argField("swapBlockedSquashAndStretchRatio", swapBlockedSquashAndStretchRatio);
    // The one curve in this list that is passed without Required.
    argField("swapBlockedPositionEaseCurve", swapBlockedPositionEaseCurve);
    argField("swapBlockedScaleEaseStyle", swapBlockedScaleEaseStyle);

    argField("gemBreakPrefab", gemBreakPrefab);
    argField("gemMergeDuration", gemMergeDuration);
    argField("gemMergeEasingStyle", gemMergeEasingStyle);
    // Nothing here ties this delay to gemMergeDuration. Whoever changes one should look at the
    // other.
    argField("gemMergeSpecialSpawnDelay", gemMergeSpecialSpawnDelay);
    argField("gemMergeSpecialSpawnEffectDuration", gemMergeSpecialSpawnEffectDuration);
    argField("gemMergeGhostOpacity", gemMergeGhostOpacity);

    argField("allowPhysicsOnLockedObjects", allowPhysicsOnLockedObjects);
    argField("sortPhysicallyReactingObjectsOnTop", sortPhysicallyReactingObjectsOnTop);
    // There is one set of spring values, while the forces below are set for each source of a push.
    // A change here is therefore not limited to one kind of push.
    argField("springConstant", springConstant);
    argField("springDamping", springDamping);
    argField("maxSpringVelocity", maxSpringVelocity);
    argField("propagationDampeningFactor", propagationDampeningFactor);
    argField("staticBounceFactor", staticBounceFactor);
    // From here on, each source of a push has a force and a maximum depth. The depth names are not
    // formed alike: those of the flyer and the rainbow keep the word Force, as in
    // flyerLandForcePropagationMaxDepth, while the others drop it, as in
    // arrowPushPropagationMaxDepth.
    argField("matchExplosionForce", matchExplosionForce);
    argField("matchExplosionPropagationMaxDepth", matchExplosionPropagationMaxDepth);
    argField("mergeExplosionForce", mergeExplosionForce);
    argField("mergeExplosionPropagationMaxDepth", mergeExplosionPropagationMaxDepth);
    argField("bombExplosionForce", bombExplosionForce);
    argField("bombExplosionPropagationMaxDepth", bombExplosionPropagationMaxDepth);
    argField("arrowPushForce", arrowPushForce);
    argField("arrowPushPropagationMaxDepth", arrowPushPropagationMaxDepth);
    argField("flyerLaunchForce", flyerLaunchForce);
    argField("flyerLaunchForcePropagationMaxDepth", flyerLaunchForcePropagationMaxDepth);
    argField("flyerLandForce", flyerLandForce);
    argField("flyerLandForcePropagationMaxDepth", flyerLandForcePropagationMaxDepth);
    argField("rainbowDamageForce", rainbowDamageForce);
    argField("rainbowDamageForcePropagationMaxDepth", rainbowDamageForcePropagationMaxDepth);
    argField("hammerBoosterExplosionForce", hammerBoosterExplosionForce);
    argField("hammerBoosterExplosionPropagationMaxDepth", hammerBoosterExplosionPropagationMaxDepth);
    // Landing breaks the pattern of the pairs above: in place of one fixed force it has a scale
    // factor and an upper limit.
    argField("landImpactForceScaleFactor", landImpactForceScaleFactor);
    argField("landImpactMaxForce", landImpactMaxForce);
    argField("landImpactPropagationMaxDepth", landImpactPropagationMaxDepth);

    // The spawn effect and the flyer's own effect are separate prefabs.
    // GetSpawnEffectForSpecialType returns the first of them.
    argField("flyerSpawnEffectPrefab", flyerSpawnEffectPrefab);
    argField("flyerEffectPrefab", flyerEffectPrefab);
    argField("flyerMoveCurvatureFactor", flyerMoveCurvatureFactor);
    argField("flyerGlowScale", flyerGlowScale);
    argField("flyerLaunchDelay", flyerLaunchDelay);
    // The flight is given by a speed and a minimum duration, not by a fixed duration.
    argField("flyerMinimumFlightDuration", flyerMinimumFlightDuration);
    argField("flyerMoveSpeed", flyerMoveSpeed);
    // Required is handed to the visitor as a third argument. In this list it marks curves, screen
    // shakes, the spread offsets and the drop and fly-to-goal steps; prefabs, plain numbers and
    // easing styles go without it.
    argField("flyerMoveEasingCurve", flyerMoveEasingCurve, Required);
    argField("flyerScaleCurve", flyerScaleCurve, Required);
    argField("flyerShadowLaunchOffset", flyerShadowLaunchOffset);
    argField("flyerShadowMaxOffset", flyerShadowMaxOffset);
    argField("flyerSpecialScreenShakeParams", flyerSpecialScreenShakeParams, Required);
    argField("flyerRadialSpreadOffsets", flyerRadialSpreadOffsets, Required);
    // The radial spread has its own duration, easing and curves, so an edit to the flight values
    // above does not carry over to it.
    argField("flyerRadialSpreadDuration", flyerRadialSpreadDuration);
    argField("flyerRadialSpreadEasing", flyerRadialSpreadEasing);
    argField("flyerRadialSpreadMoveEasingCurve", flyerRadialSpreadMoveEasingCurve, Required);
    argField("flyerRadialSpreadScaleCurve", flyerRadialSpreadScaleCurve, Required);

    // The two directions have separate prefabs but share the speeds, the acceleration and the
    // screen shake below, so retuning those changes both.
    argField("arrowHorizontalSpawnEffectPrefab", arrowHorizontalSpawnEffectPrefab);
    argField("arrowHorizontalEffectPrefab", arrowHorizontalEffectPrefab);
    argField("arrowVerticalSpawnEffectPrefab", arrowVerticalSpawnEffectPrefab);
    argField("arrowVerticalEffectPrefab", arrowVerticalEffectPrefab);
    argField("arrowMoveInitialSpeed", arrowMoveInitialSpeed);
    argField("arrowMoveAcceleration", arrowMoveAcceleration);
    argField("arrowMoveMaxSpeed", arrowMoveMaxSpeed);
    argField("arrowSpecialScreenShakeParams", arrowSpecialScreenShakeParams, Required);
    // These effects for combined pieces are not among those that GetSpawnEffectForSpecialType
    // returns; code that wants them has to read the members.
    argField("superHorizArrowBombSpawnEffectPrefab", superHorizArrowBombSpawnEffectPrefab);
    argField("superVertArrowBombSpawnEffectPrefab", superVertArrowBombSpawnEffectPrefab);

    argField("bombSpawnEffectPrefab", bombSpawnEffectPrefab);
    argField("bombEffectPrefab", bombEffectPrefab);
    argField("bombSpecialScreenShakeParams", bombSpecialScreenShakeParams, Required);
    argField("superBombBombSpawnEffectPrefab", superBombBombSpawnEffectPrefab);
    argField("doubleBombSpecialScreenShakeParams", doubleBombSpecialScreenShakeParams, Required);
    argField("rainbowSpawnEffectPrefab", rainbowSpawnEffectPrefab);
    argField("rainbowEffectPrefab", rainbowEffectPrefab);
    argField("superRainbowRainbowEffectPrefab", superRainbowRainbowEffectPrefab);
    // Only the double rainbow has a screen shake here, whereas the bomb has one for the single
    // piece and another for the double.
    argField("doubleRainbowScreenShakeParams", doubleRainbowScreenShakeParams, Required);

    argField("hammerBoosterTriggerEffect", hammerBoosterTriggerEffect);
    argField("hammerAngleCurve", hammerAngleCurve, Required);
    argField("hammerOpacityCurve", hammerOpacityCurve, Required);
    // The effect's duration and the break timer on the next line are separate values, so changing
    // the length of the effect does not change the timer.
    argField("hammerBoosterTriggerEffectDuration", hammerBoosterTriggerEffectDuration);
    argField("hammerGemBreakTimer", hammerGemBreakTimer);
    argField("horizontalBoosterEffectPrefab", horizontalBoosterEffectPrefab);
    argField("verticalBoosterEffectPrefab", verticalBoosterEffectPrefab);
    argField("colorMatchEffectPrefab", colorMatchEffectPrefab);
    argField("preLevelBoosterFlyInPrefab", preLevelBoosterFlyInPrefab);
    argField("preLevelBoosterMoveDelay", preLevelBoosterMoveDelay);
    argField("preLevelBoosterMoveDuration", preLevelBoosterMoveDuration);
    argField("preLevelBoosterMoveEasing", preLevelBoosterMoveEasing);
    argField("preLevelBoosterMoveCurvatureFactor", preLevelBoosterMoveCurvatureFactor);
    argField("preLevelBoosterLandPulseDuration", preLevelBoosterLandPulseDuration);
    argField("preLevelBoosterLandPulseScale", preLevelBoosterLandPulseScale);
    argField("grantWinStreakBonusEffect", grantWinStreakBonusEffect);

    argField("autoHintEffectPrefab", autoHintEffectPrefab);
    argField("autoHintNudgeTweenOffset", autoHintNudgeTweenOffset);
    argField("autoHintNudgeTweenDuration", autoHintNudgeTweenDuration);
    // Two delays with similar names follow: this one lies between nudges, the next between hints.
    argField("autoHintDelayBetweenNudges", autoHintDelayBetweenNudges);
    argField("autoHintDelayBetweenHints", autoHintDelayBetweenHints);
    argField("autoHintParticleBorderDuration", autoHintParticleBorderDuration);
    argField("fingerHintEffectPrefab", fingerHintEffectPrefab);
    argField("shuffleMessageShowDuration", shuffleMessageShowDuration);
    argField("shuffleTweenStartDelay", shuffleTweenStartDelay);
    argField("shuffleTweenDuration", shuffleTweenDuration);

    argField("objectSpawnerEffect", objectSpawnerEffect);
    // The trail has the same kinds of values as the flyer's flight, a minimum duration, a speed,
    // an easing curve and a curvature factor, but under names of its own.
    argField("spawnerTrailMinimumFlightDuration", spawnerTrailMinimumFlightDuration);
    argField("spawnerTrailMoveSpeed", spawnerTrailMoveSpeed);
    argField("spawnerTrailMoveEasingCurve", spawnerTrailMoveEasingCurve, Required);
    argField("spawnerTrailMoveCurvatureFactor", spawnerTrailMoveCurvatureFactor);
    argField("lumDropOffBottomEffectPrefab", lumDropOffBottomEffectPrefab);
    // Goal and non-goal objects have separate lists of steps, so a change meant for both has to be
    // made twice.
    argField("dropAnimationStepsForNonGoal", dropAnimationStepsForNonGoal, Required);
    argField("dropAnimationStepsForGoal", dropAnimationStepsForGoal, Required);
    argField("flyToGoalAnimationStep", flyToGoalAnimationStep, Required);
    argField("dropOffBottomSpawnerDelay", dropOffBottomSpawnerDelay);
    argField("revealFromCoverDelay", revealFromCoverDelay);
    argField("revealFromCoverDuration", revealFromCoverDuration);
    argField("revealFromCoverEasing", revealFromCoverEasing);
    argField("spawnFromMachineStartDelay", spawnFromMachineStartDelay);
    // Movement and scaling each have their own duration and easing, and scaling also has its own
    // delay. Lengthening the move does not lengthen the scaling.
    argField("spawnFromMachineMoveDuration", spawnFromMachineMoveDuration);
    argField("spawnFromMachineMoveEasing", spawnFromMachineMoveEasing);
    argField("spawnFromMachineMinScaleFactor", spawnFromMachineMinScaleFactor);
    argField("spawnFromMachineScaleDuration", spawnFromMachineScaleDuration);
    argField("spawnFromMachineScaleDelay", spawnFromMachineScaleDelay);
    argField("spawnFromMachineScaleEasing", spawnFromMachineScaleEasing);
    argField("cardPackDestroyCascadeDelay", cardPackDestroyCascadeDelay);
}

// Gives the prefab for a single special piece; the two arrow directions count as separate types.
Template<> LumAnimationParameters::GetSpawnEffectForSpecialType(LumSpecialType argType) const {
    switch (argType) {
        case LumSpecialType::Flyer:
            return flyerSpawnEffectPrefab;
        case LumSpecialType::Arrow_Horiz:
            return arrowHorizontalSpawnEffectPrefab;
        case LumSpecialType::Arrow_Vert:
            return arrowVerticalSpawnEffectPrefab;
        case LumSpecialType::Bomb:
            return bombSpawnEffectPrefab;
        case LumSpecialType::Rainbow:
            return rainbowSpawnEffectPrefab;
        default:
            // Other types give an empty Template, so the caller has to be ready for one. A newly
            // added special type also lands here until it gets a case, and because of this default
            // the compiler does not point it out.
            return {};
    }
}

}  // namespace Lumara
