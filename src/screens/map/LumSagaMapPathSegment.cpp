/*
 * Draws the fill of the way between two map nodes by moving a trail mask along a spline.
 * `PrepareForPathFillTween` puts the segment in its locked look with the pin at the start. When
 * the tween from `GetPathFillTween` begins, it shows both pictures with opposite mask settings;
 * each step then moves pin and trail, and the cleanup leaves only the unlocked picture.
 */
#include "screens/map/LumSagaMapPathSegment.h"

#include "platform/render/LineRenderer.h"
#include "screens/map/LumSplinePath.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

namespace {

void SetMaskInteraction(const SceneObject& argPicture, SpriteMaskInteraction argInteraction) {
    for (const Ref<Renderer>& renderer : argPicture.GetComponentsInChildren<Renderer>()) {
        renderer->maskInteraction = argInteraction;
    }
}

}  // namespace

REGISTER_COMPONENT(LumSagaMapPathSegment);

void LumSagaMapPathSegment::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("trailRenderer", trailRenderer);
    argField("unlockedPathSprite", unlockedPathSprite);
    argField("lockedPathSprite", lockedPathSprite);
    argField("splinePath", splinePath);
    argField("pinObject", pinObject);
}

void LumSagaMapPathSegment::Init() {
    SetLockedState(true);
    pinObject->SetActive(false);
}

void LumSagaMapPathSegment::SetLockedState(bool argIsLocked) {
    lockedPathSprite->SetActive(argIsLocked);
    unlockedPathSprite->SetActive(!argIsLocked);
}

Vector3 LumSagaMapPathSegment::GetStartPoint() const {
    return splinePath->GetBezierSplinePath().value().GetPointOnPath(0);
}

void LumSagaMapPathSegment::MoveFillTo(Vector3 argPoint) {
    trailRenderer->transform().setPosition(argPoint);
    pinObject->transform().setPosition(argPoint);
}

void LumSagaMapPathSegment::PrepareForPathFillTween() {
    SetLockedState(true);
    pinObject->SetActive(true);
    MoveFillTo(GetStartPoint());
}

KRTTweenerPtr LumSagaMapPathSegment::GetPathFillTween(float argDuration, float argDelay, TweenEasing argEasing) {
    // The tween keeps its own copy of the path, so every step follows the curve as it was when the
    // tween was made.
    const KRTBezierPath path = splinePath->GetBezierSplinePath().value();
    const auto tweener = KRTGenericTweener::Create(
        Bind(this, [this, path](float argFactor) { MoveFillTo(path.GetPointOnPath(argFactor)); }),
        {argDuration, argDelay, argEasing, Bind(this, &LumSagaMapPathSegment::HandleCleanupPathFillTween)});
    // The mask is set up when the tween begins, not here, so the segment keeps its locked look
    // until then.
    tweener->onTweenBegan += Bind(this, [this, argDuration] { BeginPathFill(argDuration); });
    return tweener;
}

void LumSagaMapPathSegment::BeginPathFill(float argDuration) {
    trailRenderer->transform().setPosition(GetStartPoint());
    trailRenderer->Clear();
    // A trail point lives as long as the whole fill: in a 2 second fill, the point laid at 0 s
    // still masks the start when the pin arrives.
    trailRenderer->time = argDuration;
    trailRenderer->emitting = true;
    trailRenderer->sceneObject().SetActive(true);

    SetMaskInteraction(*lockedPathSprite, SpriteMaskInteraction::VisibleOutsideMask);
    SetMaskInteraction(*unlockedPathSprite, SpriteMaskInteraction::VisibleInsideMask);
    lockedPathSprite->SetActive(true);
    unlockedPathSprite->SetActive(true);
}

void LumSagaMapPathSegment::HandleCleanupPathFillTween() {
    trailRenderer->Clear();
    trailRenderer->time = 0;
    // Emission stops before the move back to the start below, so that jump lays no trail.
    trailRenderer->emitting = false;
    trailRenderer->sceneObject().SetActive(false);

    SetLockedState(false);
    SetMaskInteraction(*lockedPathSprite, SpriteMaskInteraction::None);
    SetMaskInteraction(*unlockedPathSprite, SpriteMaskInteraction::None);
    pinObject->SetActive(false);
    MoveFillTo(GetStartPoint());
}

}  // namespace Lumara
