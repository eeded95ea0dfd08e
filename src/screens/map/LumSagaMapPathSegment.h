#pragma once

#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class TrailRenderer;
}

namespace Lumara {

class LumSplinePath;

/// The way from one node to the next, in a locked and an unlocked picture. When the next level opens, a pin travels
/// along it, and the pin's trail is the mask that swaps one picture for the other.
class LumSagaMapPathSegment : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void Init();
    void SetLockedState(bool argIsLocked);

    void PrepareForPathFillTween();
    /// Not started.
    KRTTweenerPtr GetPathFillTween(float argDuration, float argDelay, TweenEasing argEasing);
    /// Leaves it unlocked and at rest.
    void HandleCleanupPathFillTween();

private:
    Vector3 GetStartPoint() const;
    void BeginPathFill(float argDuration);
    void MoveFillTo(Vector3 argPoint);

    Ref<TrailRenderer> trailRenderer;
    /// Each picture is all the renderers on and below its object.
    Ref<SceneObject> unlockedPathSprite;
    Ref<SceneObject> lockedPathSprite;
    Ref<LumSplinePath> splinePath;
    Ref<SceneObject> pinObject;
};

}  // namespace Lumara
