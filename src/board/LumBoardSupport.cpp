/*
 * Implements the small helpers that board views and effects share: access to the live level,
 * sprite lookup, showing and layering objects, ending animations and shaping flight paths. The
 * helpers don't call one another and hold no state; they work on their arguments or on the current
 * singletons.
 */
#include "board/LumBoardSupport.h"

#include "core/scene/EngineAnimationExtensions.h"
#include "core/scene/GameObjectExtensions.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/logic/LumGameLogic.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

// Needs a level in play, as the state is dereferenced at once. Fetch it again instead of keeping
// the reference from one level to the next.
LumLevelState& liveLevel() {
    return *LumGameLogic::instance()->currentLevelState();
}

void Vibrate() {
    KRTVibrationManager::instance()->Vibrate();
}

std::shared_ptr<Sprite> GetObjectSprite(const LumObjectDefinition& argDefinition) {
    // The definition's key must be in the current library, because the result is used without a
    // test. GetGemSprite, in contrast, returns null for a colour with no gem.
    return Sprite::Find(LumObjectDefinitionLibrary::Current().GetObjectDataForKey(argDefinition.uniqueKey)->sprite);
}

std::shared_ptr<Sprite> GetObjectGlowSprite(const LumObjectDefinition& argDefinition) {
    return Sprite::Find(LumObjectDefinitionLibrary::Current().GetObjectDataForKey(argDefinition.uniqueKey)->glowSprite);
}

std::shared_ptr<Sprite> GetGemSprite(int argColorIndex) {
    const LumObjectData* gem = LumObjectDefinitionLibrary::Current().FindGemDataForColorIndex(argColorIndex);
    return gem ? Sprite::Find(gem->sprite) : nullptr;
}

void SetLayerOf(const Component& argComponent, int argLayer) {
    GameObjectExtensions::SetLayer(argComponent.sceneObject(), argLayer, true);
}

void SetShown(const Ref<Component>& argComponent, bool argIsShown) {
    if (argComponent) {
        argComponent->sceneObject().SetActive(argIsShown);
    }
}

Action Destroying(const Ref<Component>& argEffect) {
    return [argEffect] {
        // Tested when the completion runs, not when it is made, because the object can go away in
        // between.
        if (argEffect) {
            argEffect->sceneObject().Destroy();
        }
    };
}

void FinishClip(Animation& argAnimation) {
    // The pose has to be sampled before Stop, after which the clip no longer counts as playing. A
    // clip that has already ended keeps its present pose.
    if (argAnimation.isPlaying()) {
        EngineAnimationExtensions::SampleNormalizedTime(argAnimation, 1);
    }
    argAnimation.Stop();
}

KRTTweenerPtr CreateWait(KRTTweenTiming argTiming) {
    // The empty callback is the point: no value is driven, just the timing counts.
    return KRTGenericTweener::Create(Callback<void(float)>(), std::move(argTiming));
}

KRTBezierCurve CalculateFlightPathCurve(Vector3 argStart, Vector3 argEnd, const LumFlightBend& argBend) {
    // Unclamped, so that a position outside 0 to 1 can put the control point beyond either end.
    Vector3 control = LerpUnclamped(argStart, argEnd, argBend.controlPosition);
    // Along a row or a column the box has no area and no corner to bend to. The control point then
    // stays on the line, and curvature and sag are ignored.
    if (!Approximately(argStart.x, argEnd.x) && !Approximately(argStart.y, argEnd.y)) {
        // Sorted by height, so a flight and its return bend to the same corner. From (0, 0) to (4,
        // 2) the upper corner is (0, 2) and the lower one (4, 0).
        const auto [lower, higher] = argEnd.y < argStart.y ? std::pair(argEnd, argStart) : std::pair(argStart, argEnd);
        const Vector3 corner =
            argBend.towardsUpperCorner ? Vector3(lower.x, higher.y, lower.z) : Vector3(higher.x, lower.y, lower.z);
        // For that flight the control point starts at (2, 1). Towards the lower corner, a
        // curvature of 1 gives (4, 0), 0.5 gives (3, 0.5) and -1 gives (0, 2), which an ordinary
        // clamped blend could not reach.
        control = LerpUnclamped(control, corner, argBend.curvature);
        control.y -= argBend.sag * (higher.y - lower.y);
    }
    return {argStart, control, argEnd};
}

}  // namespace Lumara
