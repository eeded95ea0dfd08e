#pragma once

#include "core/sequences/KRTISequence.h"

/// A step made of callbacks: work that calls the completion it is given, and a clean-up that is told
/// whether the step was interrupted.
class KRTSequenceableAction : public Object, public KRTISequence {
public:
    KRTSequenceableAction(Callback<void(Action)> argSequencedAction, Callback<void(bool)> argCleanupAction,
                          bool argCanBeSkipped, bool argCanBeAutoSkipped);

    bool canBeSkipped() const override { return skippable; }
    void setCanBeSkipped(bool argValue) { skippable = argValue; }
    bool canBeAutoSkipped() const override { return autoSkippable; }
    void setCanBeAutoSkipped(bool argValue) { autoSkippable = argValue; }

    void StartSequence(Action argOnComplete) override;
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    void SkipSequence() override { CancelSequence(false, true); }
    float GetDuration() const override { return 0; }

private:
    void CleanUp();

    Callback<void(Action)> sequencedAction;
    Callback<void(bool)> cleanupAction;
    Action onCompleteCallback;
    bool skippable;
    bool autoSkippable;
    bool isInterrupted = false;
};
