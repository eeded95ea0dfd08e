/*
 * Sends a booster's sprite along a curved path to a gem and swaps that gem for a special when it
 * lands. Both ways in reserve a gem through FetchWithTarget, build a curve to it and pass that to
 * GetEffectTweener, which joins the flight and a landing pulse into one tweener. The reservations
 * live in activeFlyIns, shared by all flights, so that two of them do not pick the same gem. An
 * entry is made before its tweener exists and goes when the effect returns to the pool.
 */
#include "board/effects/LumPreLevelBoosterFlyInEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "core/scene/RectExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "platform/render/Camera.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumPreLevelBoosterFlyInEffect);

namespace {

// Each entry has a target: it is set before the entry is added and cleared after the entry is
// erased. FetchWithTarget follows the pointer without a test because of this.
Static<std::vector<Ref<LumPreLevelBoosterFlyInEffect>>> activeFlyIns;

/// Nothing if something else has taken the gem meanwhile.
void ReplaceGem(const LumObjectPtr& argGem, const LumSpecialPtr& argSpecial) {
    const LumObjectViewRef view = LumBoardView::instance()->GetLumObjectView(argGem);
    if (!view || !liveLevel().ContainsObject(*argGem)) {
        return;
    }
    view->PerformDestroyObjectTween(0, false, [=] {
        // Checked a second time, since this callback may run later than the test above and the gem
        // can leave the level in between.
        if (liveLevel().ContainsObject(*argGem)) {
            LumGameLogic::instance()->RemoveLumObject(argGem, true);
            // The special was created without a cell, so it takes over the gem's before it is
            // added. The captured pointer keeps the gem readable after its removal.
            argSpecial->SetPosition(argGem->position());
            LumGameLogic::instance()->AddLumObject(argSpecial);
        }
    });
}

KRTBezierCurve CalculatePathCurve(Vector3 argStart, const LumObjectBase& argTarget, bool argCurveUp) {
    return CalculateFlightPathCurve(argStart, LumBoardView::GetWorldPositionForGridPosition(argTarget.position()),
                                    {animParams().preLevelBoosterMoveCurvatureFactor, argCurveUp});
}

}  // namespace

Template<LumPreLevelBoosterFlyInEffect> LumPreLevelBoosterFlyInEffect::GetEffectPrefab() {
    return animParams().preLevelBoosterFlyInPrefab;
}

const std::vector<Ref<LumPreLevelBoosterFlyInEffect>>&
LumPreLevelBoosterFlyInEffect::activePreLevelBoosterFlyInEffects() {
    return *activeFlyIns;
}

void LumPreLevelBoosterFlyInEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("boosterEffectRoot", boosterEffectRoot);
    argField("boosterSpriteRenderer", boosterSpriteRenderer);
}

/// Empty when every gem is taken.
Ref<LumPreLevelBoosterFlyInEffect> LumPreLevelBoosterFlyInEffect::FetchWithTarget() {
    LumInstanceIDSet targetedByOthers;
    for (const auto& other : *activeFlyIns) {
        targetedByOthers.insert(other->targetObjectToReplace->instanceID());
    }
    const LumGemPtr target = LumEngineLogicApplyDamage::GetRandomReplaceableGem(liveLevel(), targetedByOthers);
    // Tested before an instance is fetched, so a full board of reservations takes nothing out of
    // the pool.
    if (!target) {
        return nullptr;
    }
    const auto effect = FetchEffectInstance();
    effect->targetObjectToReplace = target;
    return activeFlyIns->emplace_back(effect);
}

KRTTweenerPtr LumPreLevelBoosterFlyInEffect::GetNewEffectTweenerForPreLevelBooster(LumSpecialType argType,
                                                                                   float argDelay) {
    const auto effect = FetchWithTarget();
    if (!effect) {
        return nullptr;
    }
    // From just outside the view, wherever the view is.
    const Rect view = LumBoardStage::gameplayCameraRect();
    const Vector3 edge = RectExtensions::GetRandomPointOnPerimeter(view);
    // The centre is given the edge point's z, which keeps the push flat, one unit straight away
    // from the centre. With the centre at (0, 0) and an edge point at (4, 3), the difference has
    // length 5, the push is (0.8, 0.6) and the flight starts at (4.8, 3.6).
    const Vector3 start = edge + Normalized(edge - Vector3(view.center(), edge.z));
    return effect->GetEffectTweener(argType, CalculatePathCurve(start, *effect->targetObjectToReplace, false),
                                    argDelay);
}

KRTTweenerPtr LumPreLevelBoosterFlyInEffect::GetNewEffectTweenerForWinStreakBonus(LumSpecialType argType,
                                                                                  Vector3 argStartPos, float argDelay) {
    const auto effect = FetchWithTarget();
    if (!effect) {
        return nullptr;
    }
    // The layer and the mask setting stay on the pooled instance until OnReturnedToPool resets
    // them, so whatever is changed here must be undone there.
    SetLayerOf(*effect, LumBoardStage::foregroundLayer());
    effect->boosterSpriteRenderer->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    return effect->GetEffectTweener(argType, CalculatePathCurve(argStartPos, *effect->targetObjectToReplace, true),
                                    argDelay);
}

KRTTweenerPtr LumPreLevelBoosterFlyInEffect::GetEffectTweener(LumSpecialType argType, const KRTBezierCurve& argPath,
                                                              float argDelay) {
    const LumAnimationParameters& params = animParams();
    const LumSpecialPtr special = LumObjectSpecial::Create(argType);
    boosterSpriteRenderer->sprite = GetObjectSprite(*special->definition());
    // The object becomes active at once but the flight may start later, after argDelay. The root
    // stays hidden until then, or the sprite would sit at its old place.
    SetShown(boosterEffectRoot, false);
    sceneObject().SetActive(true);

    // The delay here is 0 because argDelay holds back the whole sequence. The landing callback has
    // its own copy of the gem pointer, as the member is cleared on return to the pool.
    const auto flight =
        KRTBezierCurvePositionTweener::Create(argPath, boosterEffectRoot, KRTTweenSpace::World,
                                              {params.preLevelBoosterMoveDuration, 0, params.preLevelBoosterMoveEasing,
                                               [gem = targetObjectToReplace, special] { ReplaceGem(gem, special); }});
    flight->onTweenBegan += [root = boosterEffectRoot] {
        SetShown(root, true);
        LumAudioHooks::instance().preLevelBoosterFlyIn.Play();
    };
    // The pulse waits out the flight, then goes up and back, so each leg gets half the time: a
    // pulse duration of 0.3 gives 0.15 up and 0.15 down.
    const auto pulse = KRTScaleTweener::Create(Vector3(1), Vector3(params.preLevelBoosterLandPulseScale),
                                               boosterSpriteRenderer->transform(),
                                               {.duration = params.preLevelBoosterLandPulseDuration / 2,
                                                .delay = params.preLevelBoosterMoveDuration,
                                                .style = PlayStyle::PingPongOnce});
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({flight, pulse});
    return ReturnToPoolAfter(KRTSequenceTweener::Create(sequence, argDelay));
}

void LumPreLevelBoosterFlyInEffect::OnReturnedToPool() {
    // Erasing the entry frees the gem for later flights. The resets below cover both kinds of
    // flight, and the scale matters when a pulse was cut short.
    std::erase(*activeFlyIns, Ref(this));
    targetObjectToReplace = nullptr;
    SetShown(boosterEffectRoot, false);
    boosterSpriteRenderer->transform().setLocalScale(Vector3(1));
    boosterSpriteRenderer->maskInteraction = SpriteMaskInteraction::None;
    SetLayerOf(*this, LumBoardStage::boardLayer());
}

}  // namespace Lumara
