/*
 * Runs the given work as one step and makes its clean-up follow, whether the work completes or is
 * cancelled. Completion and cancelling meet in CleanUp, which passes on isInterrupted, set only by
 * a cancel.
 */
#include "core/sequences/KRTSequenceableAction.h"

KRTSequenceableAction::KRTSequenceableAction(Callback<void(Action)> argSequencedAction,
                                             Callback<void(bool)> argCleanupAction, bool argCanBeSkipped,
                                             bool argCanBeAutoSkipped)
    : sequencedAction(std::move(argSequencedAction)),
      cleanupAction(std::move(argCleanupAction)),
      skippable(argCanBeSkipped),
      autoSkippable(argCanBeAutoSkipped) {}

void KRTSequenceableAction::StartSequence(Action argOnComplete) {
    // Clean-up comes before argOnComplete, so it is done by the time a queue starts the next step.
    const Action complete = Bind(this, [this, argOnComplete] {
        CleanUp();
        argOnComplete();
        onCompleteCallback = nullptr;
    });
    // The work in flight keeps this step alive; the step must not keep itself.
    onCompleteCallback = complete.Weak();
    sequencedAction(complete);
}

void KRTSequenceableAction::CancelSequence(bool argPerformCallback, bool) {
    isInterrupted = true;
    // With the callback wanted, the stored completion does the clean-up itself; otherwise only the
    // clean-up runs and no one is told of an end.
    if (argPerformCallback) {
        std::exchange(onCompleteCallback, nullptr)();
    } else {
        CleanUp();
    }
}

void KRTSequenceableAction::CleanUp() {
    // Emptying the field first hands the clean-up over only once.
    std::exchange(cleanupAction, nullptr)(isInterrupted);
}
