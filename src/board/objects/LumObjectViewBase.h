#pragma once

#include "core/collections/KRTPool.h"
#include "engine/objects/LumObjectBase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace Lumara {

class LumObjectContainedColorsView;

/// Shows one object of the level. Its own transform stays on the object's cell or path; bounces, wobbles and nudges
/// move only the visual root below it. At most one state tween (damage, destruction, a refused swap) plays at a time.
class LumObjectViewBase : public Component {
public:
    static constexpr float DIAGONAL_FALL_SPEED_FACTOR = 1.45f;
    static constexpr float COVERED_OBJECT_SCALE_FACTOR = 0.3f;
    static constexpr float SIMULATED_OBJECT_Z_OFFSET = -0.1f;
    static constexpr float PHYSICS_REST_THRESHOLD = 0.0001f;
    static constexpr int NUM_REST_FRAMES_TO_SLEEP = 2;

    // Life cycle
    void Fields(FieldVisitor& argField) override;
    /// The pool outlives its views.
    void SetSourcePool(KRTPool<Ref<LumObjectViewBase>>& argPool) { sourcePool = &argPool; }
    void Init();
    void SetLumObjectModel(LumObjectPtr argModel);
    const LumObjectPtr& GetLumObjectModel() const { return model; }
    /// Does nothing for a view that is there already.
    void ReturnToPool();
    void OnRemovedFromBoard() { SetFallingBlocked(true); }
    void OnShuffleStarted() { SyncViewWithModel(); }
    void OnShuffleFinished() { SyncViewWithModel(); }
    virtual void CancelAllAnimations();

    // Look
    virtual void ResetVisuals();
    virtual void SyncViewWithModel();
    virtual void SetSpriteMaskInteractionMode(SpriteMaskInteraction argMode);
    float GetZSortingDepth() const;
    /// Small under a cover.
    Vector3 GetScaleForGridPosition(Vector2Int argCell) const;
    void SetOpacity(float argAlpha) { mainSpriteRenderer->color.a = argAlpha; }
    void SetRenderLayer(int argLayer);

    // Falling
    bool isFalling() const { return model && model->isFalling(); }
    void DoUpdate(KRTTimeVals argTimeVals);
    void OnStartFalling(Vector2Int argStartCell);
    void OnFallIntoGridPosition(Vector2Int argPreviousCell, Vector2Int argNextCell);
    void OnFallLanded();
    bool blockFalling() const { return isFallBlocked; }
    void SetFallingBlocked(bool argBlock);
    float currentFallSpeed() const { return fallSpeed; }
    void SetFallSpeed(float argSpeed);

    // The spring
    bool CanGemReactToPhysics() const;
    Vector2 velocity() const { return springVelocity; }
    void AddImpulseForce(Vector2 argImpulse);
    void DoFixedUpdate(float argDeltaTime);
    void DisablePhysics();

    // State tweens. The completion of one that is replaced runs then.
    /// How long the cascade waits for this view.
    virtual float GetDamageStepDelay() const;
    virtual float GetDestroyStepDelay() const;
    virtual void PerformDamageObjectTween(float argDelay, Action argOnComplete = {});
    virtual void PerformDestroyObjectTween(float argDelay, bool argUpdateObjectives, Action argOnComplete = {});
    void PerformInvalidSwapTween(float argDelay, Action argOnComplete = {});
    /// The direction is a step on the grid.
    void PerformSwapBlockedTween(Vector2Int argDirection, float argDelay = 0, Action argOnComplete = {});
    static Vector3 GetSwapBlockedSquishScaleForDirection(Vector2Int argDirection);
    void OnCoveringObjectDestroyed();
    void CancelCurrentStateTween();
    /// Out and back again. Not started.
    KRTTweenerPtr GetHintNudgeTween(Vector3 argOffset, float argDuration, float argDelay, Action argOnComplete = {});
    /// Ends a looping clip, such as a hint's, and puts out the glow.
    virtual void StopCurrentStateAnimation();

    /// Seconds until it starts to move.
    float fallDelayTimer = 0;

protected:
    virtual std::shared_ptr<Sprite> GetMainSpriteForObjectDefinition(const LumObjectDefinition& argDefinition) const;
    /// A view with nothing to show answers null, and has run the completion if it is to run.
    virtual KRTTweenerPtr GetDamageObjectTween(float argDelay, Action argOnComplete) = 0;
    virtual KRTTweenerPtr GetDestroyObjectTween(float argDelay, Action argOnComplete) = 0;
    virtual void OnReturnedToPool() {}

    void StartStateTween(KRTTweenerPtr argTween);
    /// Lights the piece's glow, when the view has one, while the clip plays.
    void PlayHintClip(const std::shared_ptr<AnimationClip>& argClip);
    /// The first colour that a tinted obstacle wants, else -1.
    int GetTintColorIndex() const;

    Ref<SpriteRenderer> mainSpriteRenderer;
    Ref<Transform> visualRoot;
    Ref<Animation> animationController;
    Ref<SpriteRenderer> hintGlowSpriteRenderer;
    LumObjectPtr model;
    Vector3 visualRootDefaultPosition{0};

private:
    /// A stretch of a fall between two cells.
    struct FallSegment {
        Vector2Int from;
        Vector2Int to;
        bool isDiagonal;
        float distanceLeft;
    };

    void SyncContainedColors(const LumObjectDefinition& argTier);
    void SetDepth(float argDepth);
    void UpdateFalling(float argDeltaTime);
    FallSegment ArriveAt(FallSegment argSegment, float argDistanceToSpare);
    void ScaleAlong(const FallSegment& argSegment);
    void PlayLandBounceAnimation(float argLandSpeed);
    void StopLandBounceAnimation();
    void EnablePhysics();
    void SetVelocity(Vector2 argVelocity);
    KRTTweenerPtr GetSwapBlockedTween(Vector2Int argDirection, float argDelay, Action argOnComplete);
    /// Empty for a piece without a shake of its own; then nothing plays and nothing is called back.
    KRTTweenerPtr GetInvalidSwapTween(float argDelay, Action argOnComplete);
    KRTTweenerPtr GetRevealFromCoverTween();

    Ref<SortingGroup> sortingGroup;
    std::vector<Ref<Renderer>> renderersToMask;
    std::vector<Ref<LumObjectContainedColorsView>> containedColorsViews;
    std::shared_ptr<AnimationClip> invalidMoveAnimationClip;

    KRTPool<Ref<LumObjectViewBase>>* sourcePool = nullptr;
    float fallSpeed = 0;
    Vector2Int prevFallPathGridPos{0};
    bool isFallBlocked = false;
    std::shared_ptr<KRTTweenSequencer> landBounceTweener;
    KRTTweenerPtr currentStateTweener;
    Vector2 springVelocity{0};
    bool isSimulating = false;
    int restFrameCount = 0;
};

}  // namespace Lumara
