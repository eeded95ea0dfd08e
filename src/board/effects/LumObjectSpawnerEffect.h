#pragma once

#include "board/cascade/LumCascadeProcess.h"
#include "core/maths/KRTBezierCurve.h"
#include "engine/objects/LumObjectBase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Animation.h"

namespace Lumara {

class LumObjectViewBase;

/// A spark that carries a new object to a gem, whose place it takes. Should that gem move, break or be claimed by
/// another spawner, it picks another. It destroys itself.
class LumObjectSpawnerEffect : public Component {
public:
    /// After this many seconds without a gem to replace it gives up.
    static constexpr float MAXIMUM_WAIT_DURATION = 5;

    void Fields(FieldVisitor& argField) override;

    /// The object to replace may be null. The completion runs when the new one is fully shown, or never will be.
    void PlayEffect(Vector3 argStartWorldPosition, LumObjectPtr argObjectToReplace, LumObjectPtr argSpawnedObject,
                    Action argOnComplete, float argDelay);
    /// Also holds the start cell during the delay.
    void PlayEffect(Vector2Int argStartGridPosition, LumObjectPtr argObjectToReplace, LumObjectPtr argSpawnedObject,
                    Action argOnComplete, float argDelay);

    /// Cancelled on the way, it still places its object.
    bool finishOnCancel = false;
    bool shouldPlaySpawningSound = true;
    Action onEffectLanded;

private:
    enum class Phase { Waiting, Flying, Landing, Opening };

    LumInstanceIDSet GetObjectsTargetedByOtherActiveSpawners() const;
    bool NeedsNewTarget() const;
    void PlanFlight();
    void Step(KRTTimeVals argTimeVals);
    void Fly(float argDeltaTime);
    void Land();
    Ref<LumObjectViewBase> ReplaceTarget();
    void Finish();
    void OnProcessEnded();

    Ref<SceneObject> trailEffect;
    Ref<Animation> objectAnimationController;
    std::shared_ptr<AnimationClip> openObjectAnimationClip;
    Ref<SpriteRenderer> objectSprite;
    Ref<SpriteRenderer> glowSprite;

    LumObjectPtr objectToReplace;
    LumObjectPtr spawnedObject;
    Ref<LumObjectViewBase> spawnedView;
    std::optional<Vector2Int> waitingSuspendedPos;
    /// The driver and the tween manager own these, and they keep the effect alive.
    std::weak_ptr<LumCascadeProcess> cascadeProcess;
    std::weak_ptr<KRTTweenerBase> spawnAppearTween;
    Action onComplete;
    Phase phase = Phase::Waiting;
    KRTBezierCurve path;
    float delayLeft = 0;
    float searchTimer = 0;
    float flightTimer = 0;
    float flightDuration = 0;
};

}  // namespace Lumara
