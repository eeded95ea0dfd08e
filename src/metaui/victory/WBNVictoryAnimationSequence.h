#pragma once

#include "core/app/KRTFrameRateLimiter.h"
#include "core/sequences/KRTISequence.h"

class KRTCountdownTimer;
class KRTEngineAnimationTweener;
class WBNVictoryAnimation;

/// A step that shows the victory banner for the length of its clip: blue for a new record, and otherwise golden.
class WBNVictoryAnimationSequence : public Object, public KRTISequence {
public:
    /// Each font pair is the largest size and the smallest.
    WBNVictoryAnimationSequence(Ref<WBNVictoryAnimation> argVictoryUI, std::string argHeaderText,
                                std::string argSubheaderText, bool argGotNewRecord, bool argUseReducedAnimMode,
                                KRTIntTuple argStandardFontSize, KRTIntTuple argSmallFontSize);

    bool canBeSkipped() const override { return true; }
    bool canBeAutoSkipped() const override { return true; }
    void StartSequence(Action argOnComplete) override;
    /// Never runs the completion.
    void CancelSequence(bool argPerformCallback, bool argImmediate) override;
    void SkipSequence() override {}
    float GetDuration() const override;

protected:
    virtual void ShowVictoryUI();
    virtual void StartAnimation();
    virtual void OnAnimationComplete();

    Action onSequenceComplete;
    std::shared_ptr<KRTEngineAnimationTweener> sequenceTweener;
    Ref<WBNVictoryAnimation> victoryUI;
    std::string headerText;
    std::string subheaderText;
    bool gotNewRecord;
    bool useReducedAnimMode;
    KRTIntTuple standardFontSize;
    KRTIntTuple smallFontSize;
    std::shared_ptr<KRTCountdownTimer> reduceAnimTimer;
};
