/*
 * Picks and plays the pictures and clips with which an obstacle's view answers a hit or its
 * destruction. The model has already taken the hit when a tween is built, so the code first brings
 * back the look from before it, through the ghost renderer or the sprite of the half damaged
 * earlier. As the clip begins, ShowHit sets off debris, sound and vibration; when a damage clip
 * completes, SyncViewWithModel brings the view up to the model's state. The destruction of an
 * obstacle hit by halves plays its last damage clip first.
 */
#include "board/objects/LumObstacleView.h"

#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumObstacleView);

namespace {

/// Null unless the object is an obstacle of which some cell has been hit.
std::shared_ptr<LumObjectObstacle> AsPartlyDamaged(const LumObjectPtr& argModel) {
    auto obstacle = argModel ? argModel->AsObstacle() : nullptr;
    return obstacle && obstacle->numPositionsDamaged() > 0 ? obstacle : nullptr;
}

}  // namespace

void LumPositionDamageViewData::Fields(FieldVisitor& argField) {
    argField("leftDamagedAnimation", leftDamagedAnimation);
    argField("rightDamagedAnimation", rightDamagedAnimation);
    argField("leftDamagedSprite", leftDamagedSprite);
    argField("rightDamagedSprite", rightDamagedSprite);
    argField("bothDamagedSprite", bothDamagedSprite);
}

std::shared_ptr<Sprite> LumPositionDamageViewData::GetPositionDamageSpriteForModel(const LumObjectPtr& argModel) const {
    const auto obstacle = AsPartlyDamaged(argModel);
    if (!obstacle) {
        return nullptr;
    }
    if (obstacle->numPositionsDamaged() > 1) {
        return bothDamagedSprite;
    }
    // The object's own cell is its left one, so a single hit that is not there belongs to the
    // right half.
    return obstacle->IsDamagedAtPosition(obstacle->position()) ? leftDamagedSprite : rightDamagedSprite;
}

std::shared_ptr<Sprite> LumPositionDamageViewData::GetPreviousPositionDamageSpriteForModel(
    const LumObjectPtr& argModel) const {
    const auto obstacle = AsPartlyDamaged(argModel);
    if (!obstacle) {
        return nullptr;
    }
    if (obstacle->numPositionsDamaged() == 1) {
        return GetObjectSprite(*obstacle->definition());
    }
    // Both halves are damaged by now. If the left was hit last, only the right was damaged before
    // that, and the other way round.
    return obstacle->GetLastDamagedPosition() == obstacle->position() ? rightDamagedSprite : leftDamagedSprite;
}

std::shared_ptr<AnimationClip> LumPositionDamageViewData::GetPositionDamageAnimationClipForModel(
    const LumObjectPtr& argModel) const {
    const auto obstacle = AsPartlyDamaged(argModel);
    if (!obstacle) {
        return nullptr;
    }
    // A last hit on neither cell gives null, which sends GetDamageAnimationClipForHPValue on to
    // the clips chosen by hit points.
    const Vector2Int hit = obstacle->GetLastDamagedPosition();
    return hit == obstacle->position()             ? leftDamagedAnimation
           : hit == GetRight(obstacle->position()) ? rightDamagedAnimation
                                                   : nullptr;
}

void LumObstacleView::Fields(FieldVisitor& argField) {
    LumObjectViewBase::Fields(argField);
    argField("footprintCenter", footprintCenter);
    argField("ghostSpriteRenderer", ghostSpriteRenderer, Optional);
    argField("destroyAnimationClip", destroyAnimationClip, Optional);
    argField("damageAnimationClips", damageAnimationClips);
    argField("hintAnimationClip", hintAnimationClip, Optional);
    argField("extraDamageStepDelay", extraDamageStepDelay);
    argField("extraDestroyStepDelay", extraDestroyStepDelay);
    argField("spawnerEffectDelay", spawnerEffectDelay);
    argField("detonatorEffectDelay", detonatorEffectDelay);
    argField("particleToColor", particleToColor, Optional);
    argField("colorParticleMaterials", colorParticleMaterials);
    argField("positionDamageData", positionDamageData);
}

void LumObstacleView::CancelAllAnimations() {
    animationController->Stop();
    ResetVisuals();
}

void LumObstacleView::ResetVisuals() {
    LumObjectViewBase::ResetVisuals();
    if (ghostSpriteRenderer) {
        ghostSpriteRenderer->transform().setLocalScale(Vector3(1));
        SetShown(ghostSpriteRenderer, false);
    }
}

void LumObstacleView::SyncViewWithModel() {
    // The clip's first frame clears away the pose that a played clip has left. It comes before the
    // base sync, so that the model's look is laid over the sample and not the reverse.
    ResetVisualsFromAnimationSample();
    LumObjectViewBase::SyncViewWithModel();
    if (model) {
        // The object's own cell is its top left one: two cells by one give (0.5, 0), two by two
        // give (0.5, -0.5), and a single cell gives no offset.
        footprintCenter->setLocalPosition(Vector3(model->width() - 1, 1 - model->height(), 0) / 2.f);
    }
    if (ghostSpriteRenderer) {
        ghostSpriteRenderer->sprite = mainSpriteRenderer->sprite;
        ghostSpriteRenderer->sortingOrder = mainSpriteRenderer->sortingOrder;
    }
}

void LumObstacleView::ResetVisualsFromAnimationSample() {
    if (const auto clip = model ? GetDamageAnimationClipForHPValue(model->hp()) : nullptr) {
        clip->Sample(sceneObject(), 0);
    }
}

void LumObstacleView::SetSpriteMaskInteractionMode(SpriteMaskInteraction argMode) {
    LumObjectViewBase::SetSpriteMaskInteractionMode(argMode);
    if (ghostSpriteRenderer) {
        ghostSpriteRenderer->maskInteraction = argMode;
    }
}

float LumObstacleView::GetDamageStepDelay() const {
    return LumObjectViewBase::GetDamageStepDelay() + extraDamageStepDelay;
}

float LumObstacleView::GetDestroyStepDelay() const {
    return LumObjectViewBase::GetDestroyStepDelay() + extraDestroyStepDelay;
}

std::shared_ptr<Sprite> LumObstacleView::GetMainSpriteForObjectDefinition(
    const LumObjectDefinition& argDefinition) const {
    // Damage to one or both halves of the current model outranks the definition that is passed in.
    const auto partlyDamaged = positionDamageData.GetPositionDamageSpriteForModel(model);
    return partlyDamaged ? partlyDamaged : LumObjectViewBase::GetMainSpriteForObjectDefinition(argDefinition);
}

std::shared_ptr<AnimationClip> LumObstacleView::GetDamageAnimationClipForHPValue(int argHP) const {
    if (auto clip = positionDamageData.GetPositionDamageAnimationClipForModel(model)) {
        return clip;
    }
    // Must come before the lookup below, where 0 hit points would wrap the index round to a huge
    // number. With three clips, 1 point takes entry 0 and 5 points take entry 2.
    if (argHP < 1) {
        return GetDestroyAnimationClip(argHP);
    }
    return damageAnimationClips.empty()
               ? nullptr
               : damageAnimationClips[std::min<size_t>(argHP, damageAnimationClips.size()) - 1];
}

KRTTweenerPtr LumObstacleView::GetDamageObjectTween(float argDelay, Action argOnComplete) {
    const auto clip = GetDamageAnimationClipForHPValue(model->hp());
    if (!clip) {
        SyncViewWithModel();
        argOnComplete();
        return nullptr;
    }
    if (ghostSpriteRenderer) {
        // Saved before the sync, which copies the main sprite onto the ghost and would lose the
        // old look. Afterwards the main renderer has the new look and the ghost the old one.
        const auto lookBeforeHit = ghostSpriteRenderer->sprite;
        SyncViewWithModel();
        ghostSpriteRenderer->sprite = lookBeforeHit;
        SetShown(ghostSpriteRenderer, true);
    }
    // Has to follow the sync, which would otherwise put the sprite of the new damage back before
    // the clip has played.
    ShowPreviousPositionDamage();

    const auto tween = KRTEngineAnimationTweener::Create(animationController, clip, {.delay = argDelay});
    // Counts on a hit taking one hit point. The value is fixed now, because the model may be hit
    // again before the delay is over.
    tween->onTweenBegan += Bind(this, [this, hpBefore = model->hp() + 1] { ShowHit(hpBefore, false); });
    tween->onTweenCompleted += Bind(this, [this] {
        animationController->Stop();
        SetShown(ghostSpriteRenderer, false);
        SyncViewWithModel();
    });
    tween->onTweenCompleted += std::move(argOnComplete);
    return tween;
}

KRTTweenerPtr LumObstacleView::GetDestroyObjectTween(float argDelay, Action argOnComplete) {
    const auto clip = GetDestroyAnimationClip(model->hp());
    if (!clip) {
        SyncViewWithModel();
        argOnComplete();
        return nullptr;
    }
    ShowPreviousPositionDamage();
    const auto destruction = KRTEngineAnimationTweener::Create(animationController, clip, {.delay = argDelay});
    // Covered objects are told as the cover starts to break, not when its clip ends, so they can
    // appear while it falls apart.
    destruction->onTweenBegan += Bind(this, [this] {
        ShowHit(1, true);
        RevealCoveredObjects();
    });

    KRTTweenerPtr whole = destruction;
    // The last half to be hit opens before the whole breaks.
    if (const auto lastHit = AsPartlyDamaged(model) ? LumObstacleView::GetDamageObjectTween(argDelay, {}) : nullptr) {
        // With a delay of 0.1 and a damage clip of 0.4 the destruction is set to begin at 0.5. The
        // damage tween gets no completion of its own; the caller's goes on the whole, to run once
        // at the end.
        destruction->setDelay(argDelay + lastHit->duration());
        const auto sequence = KRTTweenSequencer::Create();
        sequence->AddTweeners({lastHit, destruction});
        whole = KRTSequenceTweener::Create(sequence);
    }
    whole->onTweenCompleted += std::move(argOnComplete);
    return whole;
}

void LumObstacleView::ShowPreviousPositionDamage() {
    if (auto previous = positionDamageData.GetPreviousPositionDamageSpriteForModel(model)) {
        mainSpriteRenderer->sprite = std::move(previous);
    }
}

void LumObstacleView::ShowHit(int argHPBefore, bool argIsDestroyed) {
    // The clip may begin after a delay, and by then the view may have no model left.
    if (!model) {
        return;
    }
    if (particleToColor) {
        SyncParticleColorWithModel();
        particleToColor->Play();
    }
    LumAudioHooks::instance().PlayLumObstacleDamageSound(*model, argHPBefore, argIsDestroyed);
    Vibrate();
}

void LumObstacleView::SyncParticleColorWithModel() {
    if (const auto obstacle = model->AsObstacle()) {
        // Entry 0 serves hits without colour, so colour 2 takes entry 3. An entry past the end of
        // the list leaves the material as it was.
        const size_t entry = obstacle->definition()->isTinted() ? obstacle->colorOfLastDamage() + 1 : 0;
        if (entry < colorParticleMaterials.size()) {
            particleToColor->sharedMaterial = colorParticleMaterials[entry];
        }
    }
}

void LumObstacleView::RevealCoveredObjects() {
    if (!model || model->definition()->layer != LumLevelLayer::Cover) {
        return;
    }
    // A cover can span several cells, so the views on each of them are told.
    for (const Vector2Int& cell : LumLevelState::GetObjectPositions(*model)) {
        for (const LumObjectViewRef& view : LumBoardView::instance()->GetLumObjectViews(cell)) {
            view->OnCoveringObjectDestroyed();
        }
    }
}

}  // namespace Lumara
