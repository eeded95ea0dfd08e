#pragma once

#include "core/sequences/KRTISequence.h"

/// A step that shows or hides the HUD. It ends on the next update, without waiting for the HUD's animation.
class WBNSetHudVisibleSequence : public KRTISequence {
public:
    explicit WBNSetHudVisibleSequence(bool argIsVisible) : setHudVisible(argIsVisible) {}

    bool canBeSkipped() const override { return false; }
    bool canBeAutoSkipped() const override { return false; }
    void StartSequence(Action argOnComplete) override;
    void CancelSequence(bool, bool) override {}
    void SkipSequence() override {}
    float GetDuration() const override { return 0; }
    void DoUpdate(KRTTimeVals argTimeVals) override;

private:
    bool setHudVisible;
    bool hasTriggeredComplete = false;
    Action triggerOnComplete;
};
