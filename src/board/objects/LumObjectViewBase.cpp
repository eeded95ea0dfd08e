/*
 * The common part of the views of board objects: it draws a pooled view from its model and runs
 * the tweens for its changes of state. SetLumObjectModel gives the view an object,
 * SyncViewWithModel derives sprite, order, depth and scale from it, and ReturnToPool undoes what
 * play has changed. One slot holds the current state tween; the Perform methods cancel it and then
 * start what the matching Get method returns, which subclasses can override. Goals are counted
 * when a Perform method is called, not when its tween ends.
 */
#include "board/objects/LumObjectViewBase.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectContainedColorsView.h"
#include "board/view/LumBoardView.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

void LumObjectViewBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("mainSpriteRenderer", mainSpriteRenderer);
    argField("sortingGroup", sortingGroup, Optional);
    argField("visualRoot", visualRoot);
    argField("renderersToMask", renderersToMask);
    argField("containedColorsViews", containedColorsViews);
    argField("animationController", animationController);
    argField("invalidMoveAnimationClip", invalidMoveAnimationClip, Optional);
    argField("hintGlowSpriteRenderer", hintGlowSpriteRenderer, Optional);
}

void LumObjectViewBase::Init() {
    // Taken before any tween can move the root, since later tweens return it to this place.
    visualRootDefaultPosition = visualRoot->localPosition();
    ResetVisuals();
}

void LumObjectViewBase::SetLumObjectModel(LumObjectPtr argModel) {
    model = std::move(argModel);
    SyncViewWithModel();
}

void LumObjectViewBase::ReturnToPool() {
    // Only a view in its pool has no model.
    if (!model) {
        return;
    }
    sourcePool->Return(this);
    StopLandBounceAnimation();
    CancelCurrentStateTween();
    CancelAllAnimations();
    // The fall state belongs to the object, not the view; left over, it would give the next one a
    // speed or a delay it never earned.
    isFallBlocked = false;
    fallSpeed = fallDelayTimer = 0;
    OnReturnedToPool();
}

void LumObjectViewBase::CancelAllAnimations() {
    ResetVisuals();
}

// Look

void LumObjectViewBase::ResetVisuals() {
    SetDepth(GetZSortingDepth());
    transform().setLocalScale(Vector3(1));
    mainSpriteRenderer->transform().setLocalPosition(Vector3(0));
    SetShown(mainSpriteRenderer, true);
    // The root's position is left alone, as its resting place is visualRootDefaultPosition and not
    // necessarily zero.
    for (Transform* part : {&mainSpriteRenderer->transform(), &*visualRoot}) {
        part->setLocalRotation({});
        part->setLocalScale(Vector3(1));
    }
    DisablePhysics();
    // Mask and layer go back to those of a piece at rest on the board.
    SetSpriteMaskInteractionMode(SpriteMaskInteraction::None);
    SetRenderLayer(LumBoardStage::boardLayer());
    if (hintGlowSpriteRenderer) {
        hintGlowSpriteRenderer->setEnabled(false);
    }
}

void LumObjectViewBase::SyncViewWithModel() {
    mainSpriteRenderer->color = Color::WHITE;
    // A view without a model only gets its colour back.
    if (!model) {
        return;
    }
    // The sprite follows the current HP tier and so changes with damage. The sorting order below
    // comes from the object's own definition and does not.
    const LumObjectDefinition& tier = model->GetCurrentHPTier();
    mainSpriteRenderer->sprite = GetMainSpriteForObjectDefinition(tier);
    // A sorting group orders its parts as a unit, so where there is one it gets the order instead
    // of the main sprite.
    Drawable& sorted = sortingGroup ? static_cast<Drawable&>(*sortingGroup) : *mainSpriteRenderer;
    sorted.sortingOrder = static_cast<int>(model->definition()->layer);
    // Depth depends on the hit points, so it has to be set again after damage.
    SetDepth(GetZSortingDepth());
    SyncContainedColors(tier);
    // The cover of a cell sets the scale only of a piece at rest there; a falling one keeps the
    // scale it has.
    if (!model->isFalling()) {
        transform().setLocalScale(GetScaleForGridPosition(model->position()));
    }
}

void LumObjectViewBase::SyncContainedColors(const LumObjectDefinition& argTier) {
    const auto obstacle = model->AsObstacle();
    if (!obstacle) {
        return;
    }
    for (const auto& colorsView : containedColorsViews) {
        // A view can have rows of several lengths, and only one with exactly as many gems as
        // colours left is shown. With three colours left, a row of three appears and a row of two
        // is hidden.
        const bool fits = argTier.isTinted() && colorsView->GetNumColors() == std::ssize(obstacle->colorConstraints());
        SetShown(colorsView, fits);
        if (fits) {
            colorsView->SetColors(obstacle->colorConstraints());
        }
    }
}

int LumObjectViewBase::GetTintColorIndex() const {
    const auto obstacle = model ? model->AsObstacle() : nullptr;
    const bool isTinted = obstacle && obstacle->GetCurrentHPTier().isTinted() && obstacle->IsColorAssigned();
    // Only the first colour tints the sprite; -1 means no tint.
    return isTinted ? obstacle->colorConstraints().front() : -1;
}

std::shared_ptr<Sprite> LumObjectViewBase::GetMainSpriteForObjectDefinition(
    const LumObjectDefinition& argDefinition) const {
    // Every definition drawn here needs data in the current library, since the result is
    // dereferenced at once.
    const LumObjectData& data = *LumObjectDefinitionLibrary::Current().GetObjectDataForKey(argDefinition.uniqueKey);
    const int tint = GetTintColorIndex();
    // No tint, or a colour for which there is no sprite, falls back to the plain sprite: with four
    // colour sprites, index 4 does.
    return Sprite::Find(tint >= 0 && tint < std::ssize(data.colorSprites) ? data.colorSprites[tint] : data.sprite);
}

void LumObjectViewBase::SetSpriteMaskInteractionMode(SpriteMaskInteraction argMode) {
    mainSpriteRenderer->maskInteraction = argMode;
    for (const Ref<Renderer>& renderer : renderersToMask) {
        renderer->maskInteraction = argMode;
    }
}

/// Lower rows are in front, then sturdier objects; the column keeps neighbours from flickering.
float LumObjectViewBase::GetZSortingDepth() const {
    if (!model) {
        return 0;
    }
    // A falling piece is sorted by the last cell of its path, so its depth does not change from
    // row to row on the way.
    const int topRow = model->fallPath().empty() ? model->position().y : model->fallPath().back().y;
    const int bottomRow = topRow + model->height() - 1;
    // Falling pieces are masked. Mixed in among the others, each would take a draw call of its own.
    const float band = model->isFalling() ? 0.1f : 0;
    // A piece at rest in row 3, column 5, one cell high with 1 HP, gets -0.003 + 0.099 + 0.00098 +
    // 0.000001 = 0.096981. A second hit point takes off 0.00001, a row further down 0.001. Hit
    // points thus never outweigh a row as long as they stay below 100, and resting pieces stay
    // below 0.1, where the falling ones begin in rows up to 99.
    return band + bottomRow * -0.001f + 0.099f + (model->hp() * -0.00001f + 0.00099f) +
           (model->position().x % 2) * 0.000001f;
}

void LumObjectViewBase::SetDepth(float argDepth) {
    transform().setLocalPosition({Vector2(transform().localPosition()), argDepth});
}

Vector3 LumObjectViewBase::GetScaleForGridPosition(Vector2Int argCell) const {
    // Backgrounds and covers keep their full size; only what lies between them shrinks under a
    // cover.
    const bool canBeCovered = model && model->definition()->layer != LumLevelLayer::Background &&
                              model->definition()->layer != LumLevelLayer::Cover;
    return canBeCovered && liveLevel().IsPositionCovered(argCell) ? Vector3(Vector2(COVERED_OBJECT_SCALE_FACTOR), 1)
                                                                  : Vector3(1);
}

void LumObjectViewBase::SetRenderLayer(int argLayer) {
    SetLayerOf(*this, argLayer);
}

// State tweens

float LumObjectViewBase::GetDamageStepDelay() const {
    return animParams().standardDamageCascadeStepDuration;
}

float LumObjectViewBase::GetDestroyStepDelay() const {
    return animParams().standardDamageCascadeStepDuration;
}

void LumObjectViewBase::StartStateTween(KRTTweenerPtr argTween) {
    // The slot is overwritten without ending what was in it, so callers that replace a running
    // tween cancel it first. A null tween is allowed, for a change that has no animation, and
    // leaves the slot empty.
    currentStateTweener = argTween;
    if (argTween) {
        argTween->Start();
    }
}

void LumObjectViewBase::CancelCurrentStateTween() {
    // The slot is cleared before the removal, so a callback that cancels again finds nothing to
    // remove.
    if (const KRTTweenerPtr tween = std::exchange(currentStateTweener, nullptr)) {
        tween->Remove(false, true);
    }
}

void LumObjectViewBase::StopCurrentStateAnimation() {
    FinishClip(*animationController);
    if (hintGlowSpriteRenderer) {
        hintGlowSpriteRenderer->setEnabled(false);
    }
}

void LumObjectViewBase::PlayHintClip(const std::shared_ptr<AnimationClip>& argClip) {
    // The glow needs a renderer and a model, but the clip plays without them.
    if (hintGlowSpriteRenderer && model) {
        hintGlowSpriteRenderer->sprite = GetObjectGlowSprite(*model->definition());
        hintGlowSpriteRenderer->setEnabled(true);
    }
    animationController->Play(argClip);
}

void LumObjectViewBase::PerformDamageObjectTween(float argDelay, Action argOnComplete) {
    // Goals that use total HP go down with every hit, at once and without waiting for argDelay.
    if (model->definition()->goalTrackingMethod == LumObjectGoalTrackingMethod::UseTotalHP) {
        LumGameLogic::instance()->DecrementObjectiveCountForObjectDamaged(*model);
    }
    CancelCurrentStateTween();
    StartStateTween(GetDamageObjectTween(argDelay, std::move(argOnComplete)));
}

void LumObjectViewBase::PerformDestroyObjectTween(float argDelay, bool argUpdateObjectives, Action argOnComplete) {
    // Counting comes before the cancelling below, after which the model may be gone.
    if (argUpdateObjectives && model->definition()->goalTrackingMethod != LumObjectGoalTrackingMethod::DontCount) {
        LumGameLogic::instance()->DecrementObjectiveCountForObjectDestroyed(*model);
    }
    CancelCurrentStateTween();
    // The tween that was replaced may have been the view's last.
    if (model) {
        StartStateTween(GetDestroyObjectTween(argDelay, std::move(argOnComplete)));
    } else {
        // With no object left there is nothing to animate, but the caller still gets its
        // completion.
        argOnComplete();
    }
}

void LumObjectViewBase::PerformInvalidSwapTween(float argDelay, Action argOnComplete) {
    CancelCurrentStateTween();
    StartStateTween(GetInvalidSwapTween(argDelay, std::move(argOnComplete)));
}

KRTTweenerPtr LumObjectViewBase::GetInvalidSwapTween(float argDelay, Action argOnComplete) {
    if (!invalidMoveAnimationClip) {
        return nullptr;
    }
    const auto tween =
        KRTEngineAnimationTweener::Create(animationController, invalidMoveAnimationClip, {.delay = argDelay});
    // Also when it is cut short, or the piece would stay tilted.
    tween->onTweenCompleted +=
        Bind(this, [this] { invalidMoveAnimationClip->Sample(sceneObject(), invalidMoveAnimationClip->length()); });
    tween->onTweenCompleted += std::move(argOnComplete);
    return tween;
}

void LumObjectViewBase::PerformSwapBlockedTween(Vector2Int argDirection, float argDelay, Action argOnComplete) {
    CancelCurrentStateTween();
    StartStateTween(GetSwapBlockedTween(argDirection, argDelay, std::move(argOnComplete)));
}

Vector3 LumObjectViewBase::GetSwapBlockedSquishScaleForDirection(Vector2Int argDirection) {
    // The piece is squashed along the move and stretched across it. With a factor of 0.2 and a
    // ratio of 0.5, a vertical move gives 1.1 in x and 0.8 in y.
    const float squashed = 1 - animParams().swapBlockedSquishFactor;
    const float stretched = 1 + animParams().swapBlockedSquishFactor * animParams().swapBlockedSquashAndStretchRatio;
    return argDirection.x == 0 ? Vector3(stretched, squashed, 0) : Vector3(squashed, stretched, 0);
}

KRTTweenerPtr LumObjectViewBase::GetSwapBlockedTween(Vector2Int argDirection, float argDelay, Action argOnComplete) {
    const LumAnimationParameters& params = animParams();
    const Vector3 start(Vector2(argDirection) * LumBoardView::DRAG_DISTANCE_LIMIT, 0);
    // Set right away, so the piece is already pushed out while argDelay runs and does not jump
    // when the tween begins.
    visualRoot->setLocalPosition(start);

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(KRTPositionTweener::Create(
        start, Vector3(0), visualRoot, KRTTweenSpace::Local,
        {.duration = params.swapBlockedDuration, .curve = params.swapBlockedPositionEaseCurve}));
    sequence->AddTweener(KRTScaleTweener::Create(GetSwapBlockedSquishScaleForDirection(argDirection), Vector3(1),
                                                 visualRoot,
                                                 {params.swapBlockedDuration, 0, params.swapBlockedScaleEaseStyle}));
    const auto tween = KRTSequenceTweener::Create(sequence, argDelay);
    // The slide ends at local zero, so a view whose root rests elsewhere, such as an edge blocker,
    // is put back in its place here.
    tween->onTweenCompleted += Bind(this, [this] {
        visualRoot->setLocalPosition(visualRootDefaultPosition);
        visualRoot->setLocalScale(Vector3(1));
    });
    tween->onTweenCompleted += std::move(argOnComplete);
    return tween;
}

void LumObjectViewBase::OnCoveringObjectDestroyed() {
    const LumLevelLayer layer = model->definition()->layer;
    // These are the layers that GetScaleForGridPosition never shrinks, so there is nothing to grow
    // back. Keep the two conditions alike.
    if (layer != LumLevelLayer::Background && layer != LumLevelLayer::Cover) {
        StartStateTween(GetRevealFromCoverTween());
    }
}

KRTTweenerPtr LumObjectViewBase::GetRevealFromCoverTween() {
    const LumAnimationParameters& params = animParams();
    // It starts from the covered scale whatever the present one is, and the completion sets
    // exactly 1.
    return KRTScaleTweener::Create(
        Vector3(Vector2(COVERED_OBJECT_SCALE_FACTOR), 1), Vector3(1), transform(),
        {params.revealFromCoverDuration, params.revealFromCoverDelay, params.revealFromCoverEasing,
         Bind(this, [this] { transform().setLocalScale(Vector3(1)); })});
}

KRTTweenerPtr LumObjectViewBase::GetHintNudgeTween(Vector3 argOffset, float argDuration, float argDelay,
                                                   Action argOnComplete) {
    // Out by the offset and back again. Both ends are measured from the resting place, not from
    // where the root is now, so repeated nudges do not drift.
    return KRTPositionTweener::Create(
        visualRootDefaultPosition, visualRootDefaultPosition + argOffset, visualRoot, KRTTweenSpace::Local,
        {argDuration, argDelay, TweenEasing::Linear, std::move(argOnComplete), PlayStyle::PingPongOnce});
}

}  // namespace Lumara
