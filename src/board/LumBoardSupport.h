#pragma once

#include "board/LumAnimationParameters.h"
#include "board/audio/LumAudioHooks.h"
#include "core/maths/KRTBezierCurve.h"
#include "engine/level/LumLevelState.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

// Shorthands that the board's views and effects share.

inline const LumAnimationParameters& animParams() {
    return LumAnimationParameters::instance();
}
/// The level being played.
LumLevelState& liveLevel();

void Vibrate();
/// Plays a hook or a set of them, with one pulse of the device.
void PlayWithVibration(const auto& argSound) {
    argSound.Play();
    Vibrate();
}

/// The catalogue's pictures of a kind of object.
std::shared_ptr<Sprite> GetObjectSprite(const LumObjectDefinition& argDefinition);
std::shared_ptr<Sprite> GetObjectGlowSprite(const LumObjectDefinition& argDefinition);
std::shared_ptr<Sprite> GetGemSprite(int argColorIndex);

/// With everything below it.
void SetLayerOf(const Component& argComponent, int argLayer);
void SetShown(const Ref<Component>& argComponent, bool argIsShown);
/// A completion that destroys the effect's object, unless that is gone already.
Action Destroying(const Ref<Component>& argEffect);
/// Poses the end of the clip that is playing, if any, and stops.
void FinishClip(Animation& argAnimation);
/// A tweener that only lets time pass, so that others can listen to its beginning and end.
KRTTweenerPtr CreateWait(KRTTweenTiming argTiming);

/// A flight that bends towards a corner of the box around its two ends, and is straight along a row or a column.
struct LumFlightBend {
    /// 1 puts the control point on the corner; a negative one bends away from it.
    float curvature = 1;
    bool towardsUpperCorner = false;
    /// Where on the straight line the control point starts from.
    float controlPosition = 0.5f;
    /// Lowers the control point by this share of the height between the ends.
    float sag = 0;
};
KRTBezierCurve CalculateFlightPathCurve(Vector3 argStart, Vector3 argEnd, const LumFlightBend& argBend);

}  // namespace Lumara
