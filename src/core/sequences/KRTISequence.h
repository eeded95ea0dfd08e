#pragma once

#include <limits>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"

/// One step of a presentation: it runs for as long as it needs and reports its own end.
class KRTISequence : public KRTIUpdatable {
public:
    virtual bool canBeSkipped() const = 0;
    /// Whether the step is dropped along with a skipped one in front of it.
    virtual bool canBeAutoSkipped() const = 0;
    virtual void StartSequence(Action argOnComplete) = 0;
    virtual void CancelSequence(bool argPerformCallback, bool argImmediate) = 0;
    virtual void SkipSequence() = 0;
    /// In seconds, or 0 if it is not known.
    virtual float GetDuration() const = 0;
};

/// A step that lasts until the player ends it: it cannot be skipped or cut short, and takes no notice of a cancel.
class KRTPlayerEndedSequence : public KRTISequence {
public:
    bool canBeSkipped() const override { return false; }
    bool canBeAutoSkipped() const override { return false; }
    float GetDuration() const override { return std::numeric_limits<float>::max(); }
    void CancelSequence(bool, bool) override {}
    void SkipSequence() override {}
};

/// A step that is a component, in the form that a queue holds.
template <std::derived_from<Object> Step>
std::shared_ptr<KRTISequence> ShareSequence(const Ref<Step>& argStep) {
    return argStep ? std::shared_ptr<KRTISequence>(argStep->KeepAlive(), argStep.get()) : nullptr;
}
