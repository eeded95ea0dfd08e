#pragma once

#include <vector>

#include "ui/tween/KRTTweenerBase.h"

class KRTAudioRequest;

/// Tweeners that start together, each with its own delay, and the sounds that go with them. Make one with `Create`;
/// it keeps itself alive while it plays, and lets go of its listeners once it has ended.
class KRTTweenSequencer : public std::enable_shared_from_this<KRTTweenSequencer> {
public:
    /// Takes `isCancelled` and `isUndo`.
    using SequenceCompleteCallback = Callback<void(bool, bool)>;

    static std::shared_ptr<KRTTweenSequencer> Create() { return std::make_shared<KRTTweenSequencer>(); }
    virtual ~KRTTweenSequencer() = default;

    /// Ignored while it plays.
    void AddTweener(KRTTweenerPtr argTweener);
    void AddTweeners(const std::vector<KRTTweenerPtr>& argTweeners);
    /// A sound that the caller has played. When the sequence ends it is stopped, if it is interruptible or has not
    /// begun.
    void AddAudioRequest(std::shared_ptr<KRTAudioRequest> argRequest, bool argIsInterruptible = true);
    void AddAudioRequests(const std::vector<std::shared_ptr<KRTAudioRequest>>& argRequests,
                          bool argIsInterruptible = true);

    /// An empty sequence completes at once.
    void StartSequence();
    /// Lets its tweeners, and those of the sequences inside it, play at the idle frame rate: for a cue that repeats
    /// while the game waits for the player, which need not hold the full rate as an answer to a touch does.
    void LetPlayAtIdleFrameRate();
    /// Leaves every value where it is. With the tweeners' completions it reports that it was not cancelled.
    void CancelSequence(bool argIsUndoCancel = false, bool argCallTweenersOnComplete = false);
    /// Cleans up whether it is playing or not.
    void ForceCleanupSequence(bool argIsCancelled, bool argIsUndo);
    void CheckIfAllTweensCompleted();
    /// Ends it without calling anyone and lets go of everything it holds, for when nothing will drive it any more.
    void Abandon();
    /// Whether any had not completed yet.
    bool StopAllTweeners(bool argCallOnComplete = false);
    void StopAllAudioRequests();
    /// An endless tweener counts once.
    float CalculateTotalDuration() const;
    bool isPlaying() const { return isPlaying_; }

    // Held weakly until it starts, and again once it has ended.
    KRTTweenListeners<> onSequenceStarted{KRTCallbackHold::Weak};
    /// Comes before `onSequenceCompleted`. Both give `isCancelled` and `isUndo`.
    KRTTweenListeners<bool, bool> onSequenceCleanup{KRTCallbackHold::Weak};
    KRTTweenListeners<bool, bool> onSequenceCompleted{KRTCallbackHold::Weak};

protected:
    virtual void HandleCleanupSequence(bool argIsCancelled, bool argIsUndo);
    virtual void HandleSequenceCompleted(bool argIsCancelled, bool argIsUndo);

private:
    struct KRTTweenSequenceAudioRequest {
        std::shared_ptr<KRTAudioRequest> request;
        bool isInterruptible;
    };

    void HoldListeners(KRTCallbackHold argHold);

    std::vector<KRTTweenerPtr> tweeners;
    std::vector<KRTTweenSequenceAudioRequest> sequenceAudioRequests;
    bool isPlaying_ = false;
};

/// A sequence as one tweener, to delay, track or nest it. It starts the sequence when it begins, completes when the
/// sequence has, and cancels the sequence if it is ended early.
class KRTSequenceTweener : public KRTTweenerBase {
public:
    /// Its duration is the sequence's at this moment. Without a sequence it has ended already.
    explicit KRTSequenceTweener(std::shared_ptr<KRTTweenSequencer> argSequence, float argDelay = 0);
    static std::shared_ptr<KRTSequenceTweener> Create(std::shared_ptr<KRTTweenSequencer> argSequence,
                                                      float argDelay = 0) {
        return std::make_shared<KRTSequenceTweener>(std::move(argSequence), argDelay);
    }

    /// Lets go of the sequence: cancels it if it is playing, and cleans it up if this tweener never ran.
    void CancelSequenceTweener(bool argIsUndoCancel = false, bool argCallTweenersOnComplete = false);
    void CleanupTweenForReuse() override;
    const std::shared_ptr<KRTTweenSequencer>& sequence() const { return tweenSequence; }

protected:
    void PerformTween(float, bool) override {}
    bool IsTweenReadyToEnd() const override;

private:
    std::shared_ptr<KRTTweenSequencer> tweenSequence;
};
