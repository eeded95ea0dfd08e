/*
 * Runs a group of tweeners and sounds as one unit, and lets such a unit act as a tweener itself.
 * Each added tweener reports its completion to `CheckIfAllTweensCompleted`, which removes the
 * finished ones and ends the sequence when none are left. Ending clears `isPlaying_` first, then
 * stops what remains, then calls the clean-up listeners and last the completion listeners.
 * Listeners may restart or release the sequence, so the methods walk copies, hold a `shared_ptr`
 * to themselves and look at `isPlaying_` again afterwards.
 */
#include "ui/tween/KRTTweenSequencer.h"

#include "ui/media/KRTAudioManager.h"
#include "ui/tween/KRTTweenManager.h"

void KRTTweenSequencer::AddTweener(KRTTweenerPtr argTweener) {
    if (isPlaying_ || !argTweener) {
        return;
    }
    // `shared_from_this` needs a `shared_ptr` owner, so a sequence on the stack, or one still in
    // its constructor, cannot take tweeners.
    argTweener->onTweenCompleted += Bind(shared_from_this(), &KRTTweenSequencer::CheckIfAllTweensCompleted);
    tweeners.push_back(std::move(argTweener));
}

void KRTTweenSequencer::AddTweeners(const std::vector<KRTTweenerPtr>& argTweeners) {
    for (const KRTTweenerPtr& tweener : argTweeners) {
        AddTweener(tweener);
    }
}

void KRTTweenSequencer::AddAudioRequest(std::shared_ptr<KRTAudioRequest> argRequest, bool argIsInterruptible) {
    if (argRequest) {
        sequenceAudioRequests.push_back({std::move(argRequest), argIsInterruptible});
    }
}

void KRTTweenSequencer::AddAudioRequests(const std::vector<std::shared_ptr<KRTAudioRequest>>& argRequests,
                                         bool argIsInterruptible) {
    for (const auto& request : argRequests) {
        AddAudioRequest(request, argIsInterruptible);
    }
}

void KRTTweenSequencer::StartSequence() {
    if (isPlaying_) {
        return;
    }
    const auto keepAlive = shared_from_this();
    HoldListeners(KRTCallbackHold::Strong);
    for (const KRTTweenerPtr& tweener : std::vector(tweeners)) {
        tweener->Start();
    }
    // Set only after the loop, so a tweener that completes inside `Start` cannot end the sequence
    // while others are still to be started. The check at the end of this method picks up such
    // completions, and the empty sequence.
    isPlaying_ = true;
    if (const auto manager = KRTTweenManager::instance()) {
        // The manager gets only a weak reference and locks it before calling, so the raw `this` is
        // valid whenever the lambda runs.
        manager->TrackWork(keepAlive, [this] { Abandon(); });
    }
    onSequenceStarted.Trigger();
    CheckIfAllTweensCompleted();
}

// Affects the tweeners present now; one added later keeps its own setting.
void KRTTweenSequencer::LetPlayAtIdleFrameRate() {
    for (const KRTTweenerPtr& tweener : tweeners) {
        tweener->setBlockFrameRateLimiter(false);
        if (const auto inner = std::dynamic_pointer_cast<KRTSequenceTweener>(tweener); inner && inner->sequence()) {
            inner->sequence()->LetPlayAtIdleFrameRate();
        }
    }
}

void KRTTweenSequencer::CancelSequence(bool argIsUndoCancel, bool argCallTweenersOnComplete) {
    if (!isPlaying_) {
        return;
    }
    const auto keepAlive = shared_from_this();
    // With completions on, ending the last tweener empties the list, and
    // `CheckIfAllTweensCompleted` ends the sequence as not cancelled. The call to
    // `HandleSequenceCompleted` below then finds `isPlaying_` false and does nothing.
    StopAllTweeners(argCallTweenersOnComplete);
    StopAllAudioRequests();
    HandleSequenceCompleted(true, argIsUndoCancel);
}

void KRTTweenSequencer::ForceCleanupSequence(bool argIsCancelled, bool argIsUndo) {
    const auto keepAlive = shared_from_this();
    HandleCleanupSequence(argIsCancelled, argIsUndo);
    // A clean-up listener may have started the sequence, and then its listeners must stay.
    if (!isPlaying_) {
        HoldListeners(KRTCallbackHold::None);
    }
}

void KRTTweenSequencer::CheckIfAllTweensCompleted() {
    if (!isPlaying_) {
        return;
    }
    const auto keepAlive = shared_from_this();
    std::erase_if(tweeners, std::mem_fn(&KRTTweenerBase::tweenCompleted));
    if (tweeners.empty()) {
        HandleSequenceCompleted(false, false);
    }
}

void KRTTweenSequencer::Abandon() {
    isPlaying_ = false;
    tweeners.clear();
    sequenceAudioRequests.clear();
    HoldListeners(KRTCallbackHold::None);
}

bool KRTTweenSequencer::StopAllTweeners(bool argCallOnComplete) {
    const auto keepAlive = shared_from_this();
    bool wasAnyRunning = false;
    // A completion can make `CheckIfAllTweensCompleted` erase from `tweeners` during this loop,
    // hence the copy.
    for (const KRTTweenerPtr& tweener : std::vector(tweeners)) {
        wasAnyRunning |= !tweener->tweenCompleted();
        tweener->EndTween(false, argCallOnComplete);
        tweener->TweenRemovedFromManager();
        // Not a plain clear: a completion listener may have filled and started this sequence anew.
        std::erase(tweeners, tweener);
    }
    return wasAnyRunning;
}

void KRTTweenSequencer::StopAllAudioRequests() {
    for (const auto& [request, isInterruptible] : std::exchange(sequenceAudioRequests, {})) {
        const auto audioManager = KRTAudioManager::instance();
        // A sound that is not interruptible is stopped with 0.5 of its delay left, but plays on
        // once the delay is 0.
        if (audioManager && (isInterruptible || request->remainingDelay() > 0)) {
            audioManager->StopRequest(request, true);
        }
    }
}

float KRTTweenSequencer::CalculateTotalDuration() const {
    float total = 0;
    for (const KRTTweenerPtr& tweener : tweeners) {
        // There and back takes two passes: a `PingPongOnce` of duration 2 and delay 0.5 counts
        // 4.5, and outlasts a single pass of 3 with delay 1, which counts 4. An empty sequence
        // gives 0.
        const int passes = tweener->style() == PlayStyle::PingPongOnce ? 2 : 1;
        total = std::max(total, passes * tweener->duration() + tweener->delay());
    }
    return total;
}

void KRTTweenSequencer::HandleCleanupSequence(bool argIsCancelled, bool argIsUndo) {
    StopAllTweeners(false);
    StopAllAudioRequests();
    onSequenceCleanup.Trigger(argIsCancelled, argIsUndo);
}

void KRTTweenSequencer::HandleSequenceCompleted(bool argIsCancelled, bool argIsUndo) {
    if (!isPlaying_) {
        return;
    }
    // Cleared before the clean-up, so that completions and cancels arriving from the listeners
    // below do not end the sequence twice.
    isPlaying_ = false;
    HandleCleanupSequence(argIsCancelled, argIsUndo);
    onSequenceCompleted.Trigger(argIsCancelled, argIsUndo);
    // Not only weakly: a listener's captures often hold its owner, which holds this sequence.
    if (!isPlaying_) {
        HoldListeners(KRTCallbackHold::None);
    }
}

// `None` drops the listeners for good, so a sequence that is to run again needs them added again.
void KRTTweenSequencer::HoldListeners(KRTCallbackHold argHold) {
    onSequenceStarted.Hold(argHold);
    onSequenceCleanup.Hold(argHold);
    onSequenceCompleted.Hold(argHold);
}

KRTSequenceTweener::KRTSequenceTweener(std::shared_ptr<KRTTweenSequencer> argSequence, float argDelay)
    : tweenSequence(std::move(argSequence)) {
    if (!tweenSequence) {
        setTweenCompleted(true);
        return;
    }
    setDelay(argDelay);
    // Taken once, so tweeners added to the sequence later do not lengthen it.
    setDuration(tweenSequence->CalculateTotalDuration());
    // The tweener owns these listeners, so they cannot outlive `this`.
    onTweenBegan += [this] {
        if (tweenSequence && !tweenCompleted()) {
            tweenSequence->StartSequence();
        }
    };
    onTweenCompleted += [this] { CancelSequenceTweener(false, true); };
    onTweenCleanup += [this](KRTTweenerBase&) { CancelSequenceTweener(false, true); };
}

void KRTSequenceTweener::CancelSequenceTweener(bool argIsUndoCancel, bool argCallTweenersOnComplete) {
    // Emptied first, so the completion and clean-up listeners can both come here and only the
    // first call acts. A sequence that ran to its end is neither playing nor unstarted, and is
    // just released.
    const auto sequence = std::exchange(tweenSequence, nullptr);
    if (!sequence) {
        return;
    }
    if (sequence->isPlaying()) {
        sequence->CancelSequence(argIsUndoCancel, argCallTweenersOnComplete);
    } else if (!tweenStarted()) {
        // The clean-up listeners read these two as `isCancelled` and `isUndo`.
        sequence->ForceCleanupSequence(argIsUndoCancel, argCallTweenersOnComplete);
    }
}

void KRTSequenceTweener::CleanupTweenForReuse() {
    KRTTweenerBase::CleanupTweenForReuse();
    tweenSequence = nullptr;
}

bool KRTSequenceTweener::IsTweenReadyToEnd() const {
    // False only when the factor has reached 1 while the sequence still plays, so a sequence that
    // outlasts the duration taken at construction is waited for.
    return tweenFactor() < 1 || !tweenSequence || !tweenSequence->isPlaying();
}
