#pragma once

#include <memory>

#include "platform/canvas/Image.h"
#include "screens/world/LumScreenTransitionAnimationParameters.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace platform {
class ParticleSystem;
}

namespace Lumara {

/// A copy of an earned star that pulses where the original is, flies into the map's star meter, and pulses again.
class LumFlyingStar : public Component {
public:
    /// Puts the copy on the root canvas, over its original. The original's first child, if any, is its filling.
    static Ref<LumFlyingStar> CreateFrom(const Image& argSource);

    /// Null when the filling is white already.
    KRTTweenerPtr GetWhitenTween(float argDuration);
    /// Neither is started. The action runs as the star reaches the meter.
    std::shared_ptr<KRTTweenSequencer> GetFlightSequence(const LumScreenTransitionAnimationParameters& argTiming,
                                                         const Action& argOnArrived);
    void Remove();

private:
    KRTTweenerPtr GetPulseTween(float argPeakScale, float argDuration, float argDelay);
    void SetScale(float argScale) { transform().setLocalScale({argScale, argScale, 1}); }
    void PlayBurst();
    void TakeOff();
    void Hide();

    Ref<Image> image;
    Ref<Image> fillImage;
    Ref<ParticleSystem> burst;
    Vector3 endPosition{0};
    Vector2 endSize{0};
};

}  // namespace Lumara
