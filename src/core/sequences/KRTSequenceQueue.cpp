/*
 * Plays queued steps in order, one at a time. A run starts in BeginSequences, and after that each
 * step's completion callback brings in the next one until the queue is empty and Finish reports
 * the end. Skipping and cancelling clear currSequence, and the completion callback compares itself
 * with that field, so a late report from an old step changes nothing.
 */
#include "core/sequences/KRTSequenceQueue.h"

void KRTSequenceQueue::Enqueue(const std::vector<Step>& argSequences) {
    for (const Step& step : argSequences) {
        Enqueue(step);
    }
}

void KRTSequenceQueue::Enqueue(Step argSequence) {
    if (argSequence) {
        sequences.push_back(std::move(argSequence));
    }
}

void KRTSequenceQueue::BeginSequences(Action argOnComplete, SequenceHandler argOnStart, SequenceHandler argOnEnd) {
    onCompleteCB = std::move(argOnComplete);
    onSequenceStart = std::move(argOnStart);
    onSequenceEnd = std::move(argOnEnd);
    StartNextSequence();
}

void KRTSequenceQueue::SkipSequence() {
    if (!currSequence || !currSequence->canBeSkipped()) {
        return;
    }
    // The step is cancelled without its callback, because this method itself moves on to the next
    // step below.
    CancelCurrentSequence(false);
    while (!sequences.empty() && sequences.front()->canBeAutoSkipped()) {
        TakeFront()->SkipSequence();
    }
    StartNextSequence();
}

void KRTSequenceQueue::CancelCurrentSequence(bool argPerformCallback) {
    // The local copy keeps the step alive through its own cancel, even if that call changes
    // currSequence.
    if (const Step step = currSequence) {
        step->CancelSequence(argPerformCallback, true);
        currSequence = nullptr;
    }
}

void KRTSequenceQueue::CancelAllSequences(bool argPerformComplete) {
    CancelCurrentSequence(false);
    Finish(argPerformComplete);
}

void KRTSequenceQueue::Abandon() {
    Finish(false);
}

void KRTSequenceQueue::DoUpdate(KRTTimeVals argTimeVals) {
    if (const Step step = currSequence) {
        step->DoUpdate(argTimeVals);
    }
}

KRTSequenceQueue::Step KRTSequenceQueue::TakeFront() {
    Step step = std::move(sequences.front());
    sequences.pop_front();
    return step;
}

void KRTSequenceQueue::StartNextSequence() {
    if (sequences.empty()) {
        Finish(true);
        return;
    }
    // currSequence is set before the step starts, since a step may complete inside StartSequence
    // and its report counts only if it matches this field.
    const Step step = currSequence = TakeFront();
    onSequenceStart(*step);
    // The callback holds the step weakly, so a step that stores its completion does not keep
    // itself alive through it.
    step->StartSequence(Bind(this, [this, started = std::weak_ptr(step)] {
        // A step that was cancelled, skipped or replaced may still report its end.
        if (const Step ended = started.lock(); ended && ended == currSequence) {
            onSequenceEnd(*ended);
            StartNextSequence();
        }
    }));
}

void KRTSequenceQueue::Finish(bool argPerformComplete) {
    // The completion is taken out and the state cleared before the call, so the completion can
    // queue new steps and begin another run without losing them here.
    const Action onComplete = std::exchange(onCompleteCB, nullptr);
    currSequence = nullptr;
    sequences.clear();
    onSequenceStart = nullptr;
    onSequenceEnd = nullptr;
    if (argPerformComplete) {
        onComplete();
    }
}
