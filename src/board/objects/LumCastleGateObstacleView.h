#pragma once

#include "board/objects/LumObstacleView.h"
#include "ui/tween/KRTTweenTracker.h"

namespace platform {
class Text;
}

namespace Lumara {

/// A gate that opens when enough objects of one kind have been cleared. It shows the kind and the number still
/// missing, and a picture of each one cleared flies into that counter.
class LumCastleGateObstacleView : public LumObstacleView {
public:
    void Fields(FieldVisitor& argField) override;
    void CancelAllAnimations() override;
    void SyncViewWithModel() override;
    /// It waits for the last flight. A second call does nothing.
    void PerformDestroyObjectTween(float argDelay, bool argUpdateObjectives, Action argOnComplete) override;

    void SyncSubObjectiveCount();
    void TryDecrementSubObjectiveCountForObjectDestroyed(const LumObjectBase& argDestroyed);

private:
    /// From the destruction of an object until its picture flies off.
    float GetTimeUntilFlight() const {
        return collectAnimationStartDelay + collectAppearPulseDuration + collectMoveWaitDuration;
    }
    KRTTweenerPtr GetCollectObjectiveTweener(const LumObjectBase& argSource, float argDelay);
    Ref<SpriteRenderer> CreateFlyingPicture(Vector3 argPosition) const;
    void ShowCount(int argCount);
    void DecrementSubObjectiveCount();
    KRTTweenerPtr GetObjectiveCountUpdatedTween() const;
    void CancelCurrentCounterAnimation();

    Ref<SpriteRenderer> objectiveSpriteRenderer;
    Ref<Text> objectiveCountLabel;
    Ref<SpriteRenderer> collectObjectiveSpriteRenderer;
    float collectObjectiveSpriteAlpha = 0.5f;
    float collectObjectiveSpriteScaleFactor = 1;
    float collectAnimationStartDelay = 0.15f;
    float collectAppearPulseDuration = 0.2f;
    TweenEasing collectAppearPulseEasing = TweenEasing::BackOut;
    float collectMoveWaitDuration = 0.2f;
    bool suspendGridWhileWaitingForMove = false;
    float collectMoveToCounterDuration = 0.35f;
    Vector2 collectMoveToCounterPathCurvatureRange{-0.5f, 1};
    TweenEasing collectMoveToCounterEasing = TweenEasing::QuadInOut;
    float collectMoveFadeOutDelay = 0.2f;
    float collectMoveFadeOutDuration = 0.1f;
    TweenEasing collectMoveToCounterFadeEasing = TweenEasing::QuarticIn;
    float counterPulseDuration = 0.18f;
    float counterPulseScaleFactor = 1.2f;

    KRTTweenTracker collectTweensTracker;
    KRTTweenerPtr activeCounterTweener;
    int currentDisplayedObjectiveCount = -1;
    bool isPerformingDestroyAnimation = false;
};

}  // namespace Lumara
