/*
 * Runs queued animations and delayed actions from two lists shared by all controllers. Each step
 * advances the animations first and the timers second, so a timer queued by an animation callback
 * already counts down in the same step.
 */
#include "tools/Match3AnimController.h"

#include "platform/base/Statics.h"
#include "platform/scene/FrameTime.h"

REGISTER_COMPONENT(Match3AnimController);

using Lumara::Tools::Animator;
using Lumara::Tools::Timer;

namespace {

Static<std::vector<Animator>> activeAnimators;
Static<std::vector<Timer>> activeTimers;

}  // namespace

void Match3AnimController::Animate(float argDuration, float argDelay, Callback<void(float)> argOnUpdate) {
    activeAnimators->push_back(
        {.delayCountdown = argDelay, .totalDuration = argDuration, .onUpdateAction = std::move(argOnUpdate)});
}

void Match3AnimController::PerformAfter(float argDelay, Action argAction) {
    activeTimers->push_back({.delayCountdown = argDelay, .action = std::move(argAction)});
}

bool Match3AnimController::IsIdle() {
    return activeAnimators->empty() && activeTimers->empty();
}

void Match3AnimController::Step(float argDeltaTime) {
    // Walked by index, as callbacks may queue more.
    for (size_t i = 0; i < activeAnimators->size();) {
        Animator& animator = (*activeAnimators)[i];
        animator.delayCountdown -= argDeltaTime;
        if (animator.delayCountdown > 0) {
            ++i;
            continue;
        }
        // The frame that ends the delay counts in full. With delay 0.25, duration 0.5 and steps of
        // 0.25, the callback gets 0.5, 1 and 1.5, and the entry goes after the third call.
        animator.currTimeElapsed += argDeltaTime;
        const float progress = animator.currTimeElapsed / animator.totalDuration;
        const bool isDone = animator.currTimeElapsed > animator.totalDuration;
        // Copied, and isDone worked out beforehand, because the callback may queue an animation;
        // the list can then reallocate and leave the reference dangling.
        const auto onUpdate = animator.onUpdateAction;
        if (onUpdate) {
            onUpdate(progress);
        }
        if (isDone) {
            activeAnimators->erase(activeAnimators->begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < activeTimers->size();) {
        Timer& timer = (*activeTimers)[i];
        timer.delayCountdown -= argDeltaTime;
        if (timer.delayCountdown > 0) {
            ++i;
            continue;
        }
        const Action action = timer.action;
        // Removed before it runs, so the action sees the lists without its own timer and may queue
        // new ones freely.
        activeTimers->erase(activeTimers->begin() + static_cast<std::ptrdiff_t>(i));
        if (action) {
            action();
        }
    }
}

void Match3AnimController::OnFrame() {
    Step(FrameTime::current().deltaTime);
}
