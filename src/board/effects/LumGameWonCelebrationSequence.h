#pragma once

#include "core/sequences/KRTISequence.h"
#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// The moment a level is won: congratulations and confetti over a dimmed board. It reports its end while the confetti
/// still falls, and destroys itself later.
class LumGameWonCelebrationSequence : public Component, public KRTISequence {
public:
    void Fields(FieldVisitor& argField) override;

    bool canBeSkipped() const override { return true; }
    bool canBeAutoSkipped() const override { return false; }
    void StartSequence(Action argOnComplete) override;
    /// Unless it is immediate, what is on the screen plays out.
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    /// A skip reaches it as a cancellation, through the game logic.
    void SkipSequence() override {}
    float GetDuration() const override { return completeTime; }

private:
    void Show();
    void Complete();

    float startDelay = 0;
    float completeTime = 90;
    float playOutTime = 120;

    KRTTweenerPtr animTweener;
    KRTTweenerPtr completePlayoutTimer;
    Action onCompleteCallback;
};

}  // namespace Lumara
