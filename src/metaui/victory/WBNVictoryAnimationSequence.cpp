/*
 * Shows the victory banner, waits for the length of its clip, hides it and then reports
 * completion. StartSequence stores the callback, fills and activates the banner, and starts either
 * a tweener that plays the clip or, in reduced mode, a plain countdown. Both end in
 * OnAnimationComplete. CancelSequence stops whichever is running and drops the callback instead of
 * calling it.
 */
#include "metaui/victory/WBNVictoryAnimationSequence.h"

#include "core/timers/KRTTimer.h"
#include "metaui/victory/WBNVictoryAnimation.h"
#include "ui/tween/KRTEngineAnimationTweener.h"

WBNVictoryAnimationSequence::WBNVictoryAnimationSequence(Ref<WBNVictoryAnimation> argVictoryUI,
                                                         std::string argHeaderText, std::string argSubheaderText,
                                                         bool argGotNewRecord, bool argUseReducedAnimMode,
                                                         KRTIntTuple argStandardFontSize, KRTIntTuple argSmallFontSize)
    : victoryUI(std::move(argVictoryUI)),
      headerText(std::move(argHeaderText)),
      subheaderText(std::move(argSubheaderText)),
      gotNewRecord(argGotNewRecord),
      useReducedAnimMode(argUseReducedAnimMode),
      standardFontSize(argStandardFontSize),
      smallFontSize(argSmallFontSize) {}

// The clip's length counts in both modes, so the banner must have a clip even when it is never
// played.
float WBNVictoryAnimationSequence::GetDuration() const {
    return victoryUI->victoryAnimationClip()->length();
}

void WBNVictoryAnimationSequence::StartSequence(Action argOnComplete) {
    // Stored before anything starts, so that it is in place whenever the animation ends.
    onSequenceComplete = std::move(argOnComplete);
    ShowVictoryUI();
    StartAnimation();
}

void WBNVictoryAnimationSequence::ShowVictoryUI() {
    using VictoryColor = WBNVictoryAnimation::VictoryColor;
    const VictoryColor color = gotNewRecord ? VictoryColor::Blue : VictoryColor::Golden;
    victoryUI->sceneObject().SetActive(true);
    victoryUI->SetHeaderText(headerText, color, standardFontSize.item1, standardFontSize.item2);
    victoryUI->SetSubheaderText(subheaderText, color, smallFontSize.item1, smallFontSize.item2);
}

void WBNVictoryAnimationSequence::StartAnimation() {
    const Action onComplete = Bind(this, &WBNVictoryAnimationSequence::OnAnimationComplete);
    if (useReducedAnimMode) {
        victoryUI->ShowForReducedAnimations();
        // The still banner stays up as long as the animated one would: a clip of 3 seconds gives a
        // countdown of 3 seconds.
        reduceAnimTimer = KRTCountdownTimer::StartNew(GetDuration(), onComplete);
    } else {
        victoryUI->ShowForFullAnimations();
        sequenceTweener = KRTEngineAnimationTweener::GetPooledTween(
            victoryUI->victoryAnimation(), victoryUI->victoryAnimationClip(), {.onComplete = onComplete});
        sequenceTweener->Start();
    }
}

void WBNVictoryAnimationSequence::OnAnimationComplete() {
    victoryUI->sceneObject().SetActive(false);
    // The member is emptied before the callback runs, so a callback that starts this sequence
    // again does not have its new completion wiped afterwards.
    std::exchange(onSequenceComplete, nullptr)();
}

// Both arguments are ignored. At most one of the two branches finds something after a single
// start, and cancelling before any start merely hides the banner.
void WBNVictoryAnimationSequence::CancelSequence(bool, bool) {
    if (const auto tweener = std::exchange(sequenceTweener, nullptr)) {
        tweener->Remove(true, false);
    }
    if (const auto timer = std::exchange(reduceAnimTimer, nullptr)) {
        timer->Stop();
    }
    onSequenceComplete = nullptr;
    victoryUI->sceneObject().SetActive(false);
}
