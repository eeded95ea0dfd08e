/*
 * Supplies the numbers, curves and effect templates that board code reads through one shared const
 * object; nothing declared here moves or draws. A reader calls instance(), which LumBoardSupport.h
 * shortens to animParams(), and takes the member it needs. Numbers and easings start from the
 * initialisers below, while templates, lists and all but one of the curves start
 * default-constructed and depend on the data that reaches them through Fields. Several values work
 * as groups, such as a delay with its duration or a speed with its minimum time, so changing one
 * shifts the timing of the others.
 */
#pragma once

#include <vector>

#include "board/LumScreenShakeParameters.h"
#include "engine/LumEngineTypes.h"
#include "platform/scene/AnimationCurve.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"

namespace Lumara {

// These types appear below just as template arguments, so a declaration is enough and the many
// users of this header don't pull in the effects. Code that works with an effect's members has to
// include its own header.
class LumArrowBombSpecialTriggerEffect;
class LumArrowSpecialTriggerEffect;
class LumAutoHintEffect;
class LumBombSpecialTriggerEffect;
class LumBreakEffect;
class LumDoubleRainbowSpecialTriggerEffect;
class LumDropOffBottomEffect;
class LumFingerSwipeHintEffect;
class LumFlyerSpecialTriggerEffect;
class LumGrantWinStreakBonusEffect;
class LumHammerBoosterTriggerEffect;
class LumObjectSpawnerEffect;
class LumPreLevelBoosterFlyInEffect;
class LumRainbowSpecialTriggerEffect;

/// Every timing, speed, force, curve and effect template of the board: its feel, tuned in `tuning/board_animation`.
/// Times are seconds and lengths are cells.
class LumAnimationParameters : public DataAsset {
public:
    /// A pose on the way of an object that leaves through the bottom. The position is an offset from where it left.
    struct DropAnimationStep {
        // Not virtual, because a step is a plain value that is stored in vectors and has no base
        // class.
        void Fields(FieldVisitor& argField);

        // A step left at its defaults means no offset, zero size and no time. One that should keep
        // the object visible has to set its scale.
        Vector3 position{0};
        Vector3 scale{0};
        float duration = 0;
        TweenEasing easingStyle = TweenEasing::Linear;
    };

    /// The game logic's.
    static const LumAnimationParameters& instance();

    // A new member needs an entry in the definition of this method as well as its declaration
    // here, or no visitor will see it.
    void Fields(FieldVisitor& argField) override;

    /// What is shown where a match forms the special. None for anything but the five plain types.
    Template<> GetSpawnEffectForSpecialType(LumSpecialType argType) const;

    // Cascade steps and falling. Speeds are cells a second.
    float standardDamageCascadeStepDuration = 0.15f;
    // Falls and flights have separate speeds: changing this one leaves flyerMoveSpeed and
    // spawnerTrailMoveSpeed alone, though all three start at 5.
    float gemFallMaxSpeed = 5;
    float gemFallGravityFactor = 10;
    float gemFallDelay = 0.05f;
    float gemFallBlockedFrictionFactor = 1;

    // Landing
    float landBounceDuration = 0.1f;
    float landBounceDelay = 0;
    float landBounceOffsetDistance = 0.08f;
    float landSquashDuration = 0.05f;
    float landSquashScaleOffset = 0.08f;

    // Dragging and swapping
    float draggingMoveSpeed = 3;
    float dragPulseDuration = 0.2f;
    float dragPulseScaleFactor = 1.15f;
    float swapDuration = 0.3f;
    float swapDelay = 0;
    TweenEasing swapEasingStyle = TweenEasing::IOSEaseInOut;
    // A swap that goes out and comes back takes 0.3 + 0.3 = 0.6 s at these defaults, since both
    // delays are 0.
    float swapBackDuration = 0.3f;
    float swapBackDelay = 0;
    TweenEasing swapBackEasingStyle = TweenEasing::IOSEaseInOut;
    float swapBlockedDuration = 0.15f;
    float swapBlockedSquishFactor = 0.2f;
    float swapBlockedSquashAndStretchRatio = 0.5f;
    // Runs straight from value 0 at time 0 to value 1 at time 1, so it is usable untuned. The
    // other curves in this class have no such starting shape.
    AnimationCurve swapBlockedPositionEaseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    TweenEasing swapBlockedScaleEaseStyle = TweenEasing::BackOut;

    // Breaking and merging. The spawn delay counts from the end of the merge.
    Template<LumBreakEffect> gemBreakPrefab;
    float gemMergeDuration = 0.3f;
    TweenEasing gemMergeEasingStyle = TweenEasing::QuarticOut;
    // Negative, so the special appears before the merge is over: 0.3 - 0.15 = 0.15 s after the
    // merge begins. With an effect of 0.35 s it is finished at 0.5 s. A value below
    // -gemMergeDuration would ask for a start before the merge itself.
    float gemMergeSpecialSpawnDelay = -0.15f;
    float gemMergeSpecialSpawnEffectDuration = 0.35f;
    float gemMergeGhostOpacity = 0.6f;

    // Springs. A force is added to a velocity; its depth is how often it passes from neighbour to neighbour.
    bool allowPhysicsOnLockedObjects = false;
    bool sortPhysicallyReactingObjectsOnTop = false;
    // For a mass of 1, a spring of constant 100 stops overshooting at a damping of 2 * sqrt(100) =
    // 20. The 10 below is half of that, so a pushed object swings past its rest position before it
    // settles. Raise both together to keep the same character: a constant of 400 goes with a
    // damping of 20.
    float springConstant = 100;
    float springDamping = 10;
    // One push of 2.5 stays under this limit, but two in the same direction add up to 5 and go
    // over it. Raising a force above 4 therefore has no further effect on speed unless this rises
    // too.
    float maxSpringVelocity = 4;
    float propagationDampeningFactor = 0.5f;
    float staticBounceFactor = 0.5f;
    float matchExplosionForce = 0.5f;
    // 0 keeps the push to the objects it hits directly. The merge and the hammer below use 1, so
    // theirs is handed on once to the neighbours.
    int matchExplosionPropagationMaxDepth = 0;
    float mergeExplosionForce = 1;
    int mergeExplosionPropagationMaxDepth = 1;
    float bombExplosionForce = 2.5f;
    int bombExplosionPropagationMaxDepth = 0;
    float arrowPushForce = 2.5f;
    int arrowPushPropagationMaxDepth = 0;
    float flyerLaunchForce = 2.5f;
    int flyerLaunchForcePropagationMaxDepth = 0;
    float flyerLandForce = 2.5f;
    int flyerLandForcePropagationMaxDepth = 0;
    float rainbowDamageForce = 2.5f;
    int rainbowDamageForcePropagationMaxDepth = 0;
    float hammerBoosterExplosionForce = 1;
    int hammerBoosterExplosionPropagationMaxDepth = 1;
    float landImpactForceScaleFactor = 0.1f;
    float landImpactMaxForce = 2.5f;
    int landImpactPropagationMaxDepth = 0;

    // Flyers
    Template<> flyerSpawnEffectPrefab;
    Template<LumFlyerSpecialTriggerEffect> flyerEffectPrefab;
    float flyerMoveCurvatureFactor = 1;
    float flyerGlowScale = 1.4f;
    float flyerLaunchDelay = 0.2f;
    // The floor for short trips. At 5 cells a second it matches 5 cells: 3 cells would need 0.6 s
    // but take 1 s, while 10 cells take 2 s. Raising the speed alone therefore doesn't quicken
    // short flights.
    float flyerMinimumFlightDuration = 1;
    float flyerMoveSpeed = 5;
    AnimationCurve flyerMoveEasingCurve;
    AnimationCurve flyerScaleCurve;
    float flyerShadowLaunchOffset = 0.3f;
    float flyerShadowMaxOffset = 0.6f;
    // Each shake member is its own copy, so tuning one leaves the others as they are. Untuned, it
    // lasts 0.2 s at 20 half waves a second, which makes 4 half waves or two full swings.
    LumScreenShakeParameters flyerSpecialScreenShakeParams;
    // Empty until filled, so code that picks an offset by index has to check the size first.
    std::vector<Vector3> flyerRadialSpreadOffsets;
    float flyerRadialSpreadDuration = 0.5f;
    TweenEasing flyerRadialSpreadEasing = TweenEasing::QuadIn;
    AnimationCurve flyerRadialSpreadMoveEasingCurve;
    AnimationCurve flyerRadialSpreadScaleCurve;

    // Arrows
    Template<> arrowHorizontalSpawnEffectPrefab;
    Template<LumArrowSpecialTriggerEffect> arrowHorizontalEffectPrefab;
    Template<> arrowVerticalSpawnEffectPrefab;
    Template<LumArrowSpecialTriggerEffect> arrowVerticalEffectPrefab;
    // Taken as cells and seconds, the arrow gains 13 cells a second at 73 a second, so it reaches
    // its top speed after about 0.18 s and 2.4 cells. On a short row it spends much of its way
    // accelerating.
    float arrowMoveInitialSpeed = 7;
    float arrowMoveAcceleration = 73;
    float arrowMoveMaxSpeed = 20;
    LumScreenShakeParameters arrowSpecialScreenShakeParams;
    Template<LumArrowBombSpecialTriggerEffect> superHorizArrowBombSpawnEffectPrefab;
    Template<LumArrowBombSpecialTriggerEffect> superVertArrowBombSpawnEffectPrefab;

    // Bombs and rainbows
    Template<> bombSpawnEffectPrefab;
    Template<LumBombSpecialTriggerEffect> bombEffectPrefab;
    LumScreenShakeParameters bombSpecialScreenShakeParams;
    Template<LumBombSpecialTriggerEffect> superBombBombSpawnEffectPrefab;
    LumScreenShakeParameters doubleBombSpecialScreenShakeParams;
    Template<> rainbowSpawnEffectPrefab;
    Template<LumRainbowSpecialTriggerEffect> rainbowEffectPrefab;
    Template<LumDoubleRainbowSpecialTriggerEffect> superRainbowRainbowEffectPrefab;
    LumScreenShakeParameters doubleRainbowScreenShakeParams;

    // Boosters
    Template<LumHammerBoosterTriggerEffect> hammerBoosterTriggerEffect;
    AnimationCurve hammerAngleCurve;
    AnimationCurve hammerOpacityCurve;
    float hammerBoosterTriggerEffectDuration = 1.2166667f;
    // Counted from the start of the trigger effect, this leaves 1.2166667 - 0.8666667 = 0.35 s of
    // the effect after the gem breaks. Keep it below the duration, or the break comes after the
    // hammer has finished.
    float hammerGemBreakTimer = 0.8666667f;
    Template<LumArrowSpecialTriggerEffect> horizontalBoosterEffectPrefab;
    Template<LumArrowSpecialTriggerEffect> verticalBoosterEffectPrefab;
    Template<LumRainbowSpecialTriggerEffect> colorMatchEffectPrefab;
    Template<LumPreLevelBoosterFlyInEffect> preLevelBoosterFlyInPrefab;
    float preLevelBoosterMoveDelay = 0;
    float preLevelBoosterMoveDuration = 1;
    TweenEasing preLevelBoosterMoveEasing = TweenEasing::QuadInOut;
    float preLevelBoosterMoveCurvatureFactor = 1;
    float preLevelBoosterLandPulseDuration = 0.35f;
    float preLevelBoosterLandPulseScale = 1.6f;
    Template<LumGrantWinStreakBonusEffect> grantWinStreakBonusEffect;

    // Hints and shuffles
    Template<LumAutoHintEffect> autoHintEffectPrefab;
    float autoHintNudgeTweenOffset = 0.15f;
    float autoHintNudgeTweenDuration = 0.25f;
    float autoHintDelayBetweenNudges = 0.25f;
    float autoHintDelayBetweenHints = 1;
    float autoHintParticleBorderDuration = 3.5f;
    Template<LumFingerSwipeHintEffect> fingerHintEffectPrefab;
    float shuffleMessageShowDuration = 1.4f;
    float shuffleTweenStartDelay = 0.2f;
    float shuffleTweenDuration = 0.3f;

    // Spawns, drops and covers
    Template<LumObjectSpawnerEffect> objectSpawnerEffect;
    // Same floor as for the flyers: with the speed below, trips under 5 cells take the full
    // second.
    float spawnerTrailMinimumFlightDuration = 1;
    float spawnerTrailMoveSpeed = 5;
    AnimationCurve spawnerTrailMoveEasingCurve;
    float spawnerTrailMoveCurvatureFactor = 1;
    Template<LumDropOffBottomEffect> lumDropOffBottomEffectPrefab;
    // Both lists start empty, and the single step after them starts with zero scale and duration,
    // so none of the three describes a visible movement until it is tuned.
    std::vector<DropAnimationStep> dropAnimationStepsForNonGoal;
    std::vector<DropAnimationStep> dropAnimationStepsForGoal;
    DropAnimationStep flyToGoalAnimationStep;
    float dropOffBottomSpawnerDelay = 0;
    float revealFromCoverDelay = 0.2f;
    float revealFromCoverDuration = 0.8f;
    // An elastic ease swings past its end value before settling, so whatever it drives must cope
    // with going beyond the target.
    TweenEasing revealFromCoverEasing = TweenEasing::ElasticOut;
    float spawnFromMachineStartDelay = 0.1f;
    float spawnFromMachineMoveDuration = 0.2f;
    TweenEasing spawnFromMachineMoveEasing = TweenEasing::Linear;
    float spawnFromMachineMinScaleFactor = 0.2f;
    float spawnFromMachineScaleDuration = 0.2f;
    // Counted from the start of the move, growth begins at 0.15 s, 0.05 s before the move ends,
    // and lasts until 0.35 s. The object thus arrives small and pops to full size in place.
    float spawnFromMachineScaleDelay = 0.15f;
    TweenEasing spawnFromMachineScaleEasing = TweenEasing::BackOut;
    float cardPackDestroyCascadeDelay = 0.05f;
};

}  // namespace Lumara
