#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/sequences/KRTISequence.h"

/// Plays steps one after another. Its owner forwards the per-frame update to it.
class KRTSequenceQueue : public Object, public KRTIUpdatable {
public:
    using Step = std::shared_ptr<KRTISequence>;
    using SequenceHandler = Callback<void(KRTISequence&)>;

    /// Absent steps are ignored.
    void Enqueue(const std::vector<Step>& argSequences);
    void Enqueue(Step argSequence);
    void InsertAtFront(Step argSequence) { sequences.push_front(std::move(argSequence)); }
    /// The waiting steps, without the running one.
    int Length() const { return static_cast<int>(sequences.size()); }

    /// `argOnEnd` is called only for a step that completes by itself.
    void BeginSequences(Action argOnComplete = {}, SequenceHandler argOnStart = {}, SequenceHandler argOnEnd = {});
    /// Ends the running step, if it allows that, and the auto-skippable steps right behind it.
    void SkipSequence();
    void CancelCurrentSequence(bool argPerformCallback);
    void CancelAllSequences(bool argPerformComplete);
    /// Forgets its steps and callbacks without calling anyone: for an owner that is destroyed while a step runs,
    /// since the callbacks often hold that owner.
    void Abandon();
    bool IsSequencePlaying() const { return currSequence != nullptr; }

    void DoUpdate(KRTTimeVals argTimeVals) override;

    Step currSequence;

private:
    Step TakeFront();
    void StartNextSequence();
    void Finish(bool argPerformComplete);

    std::deque<Step> sequences;
    Action onCompleteCB;
    SequenceHandler onSequenceStart;
    SequenceHandler onSequenceEnd;
};
