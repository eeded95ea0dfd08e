#pragma once

#include "board/effects/LumSpecialTriggerEffect.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// The sweep of an arrow, or of a row or column booster: two halves fly apart and damage each cell that they reach.
class LumArrowSpecialTriggerEffect : public LumSpecialTriggerEffect {
public:
    /// Far enough for a half and its trail to leave any screen.
    static constexpr float ARROW_MOVE_DISTANCE = 40;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { ShowParticles(false); }

private:
    void Play(Action argOnComplete) override;
    /// The way of the right half, as a step on the grid.
    Vector2Int axis() const { return isVertical ? Vector2Int(0, 1) : Vector2Int(1, 0); }
    LumCellRange GetLine() const;
    /// One more than the distance to the farthest playable cell of the line.
    int GetMaxGridTravelDistance() const;
    KRTTweenerPtr GetArrowMoveTween(const Ref<Transform>& argHalf, Vector2Int argDirection, float argDuration);
    void PushSidesOf(Vector2Int argCell) const;
    void ShowParticles(bool argShow);

    /// The whole arrow, until it splits.
    Ref<SceneObject> restingPiece;
    Ref<Transform> leftHalf;
    Ref<Transform> rightHalf;
    Ref<SceneObject> leftParticles;
    Ref<SceneObject> rightParticles;
    bool isVertical = false;
};

/// An arrow combined with a bomb: it fans out into three rows and three columns of arrows.
class LumArrowBombSpecialTriggerEffect : public LumSpecialTriggerEffect {
public:
    void Fields(FieldVisitor& argField) override;

private:
    void Play(Action argOnComplete) override;
    std::vector<Ref<LumSpecialTriggerEffect>> CreateArrows() const;

    std::shared_ptr<AnimationClip> triggerAnimClip;
    float arrowPlacementDelay = 1;
    float arrowPlacementDuration = 0.2f;
    TweenEasing arrowPlacementEaseType = TweenEasing::QuadInOut;
};

}  // namespace Lumara
