#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/scene/Component.h"

namespace Lumara::Tools {

/// A value animation of a tool scene: after its delay, it is told its progress each frame until it has run its length.
struct Animator {
    float delayCountdown = 0;
    float currTimeElapsed = 0;
    float totalDuration = 0;
    Callback<void(float)> onUpdateAction;
};

/// An action that a tool scene runs after a delay.
struct Timer {
    float delayCountdown = 0;
    Action action;
};

}  // namespace Lumara::Tools

/// Drives the animations and delayed actions of the level tools' scenes on the frame's delta time. The lists are
/// shared, so each controller in a scene advances every entry once more each frame.
class Match3AnimController : public Component {
public:
    /// The progress is elapsed time over the duration, not clamped: the last call gets a value above 1.
    static void Animate(float argDuration, float argDelay, Callback<void(float)> argOnUpdate);
    static void PerformAfter(float argDelay, Action argAction);
    /// One frame of the scheduler. Entries queued meanwhile are reached in the same pass when they come after.
    static void Step(float argDeltaTime);
    static bool IsIdle();

    void OnFrame() override;
};
