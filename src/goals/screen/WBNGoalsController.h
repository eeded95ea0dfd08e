#pragma once

#include "core/sequences/KRTISequence.h"
#include "core/sequences/KRTSequenceQueue.h"
#include "goals/daily/WBNGoalRefreshCountdown.h"
#include "goals/screen/WBNGoalsElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// The goals popup. It lists the day's goals with the time left, lets the player play or skip one, and each time it is
/// shown plays what the player has not seen yet: yesterday's awards, the flip to today's goals, today's awards with
/// their experience and the daily bonus, or else the tutorial or a scroll to the next goal worth playing.
///
/// The game instantiates it, sets the done callback, listens to `onTutorialRequested` and `onCloseToDealGoalGame`, and
/// shows it.
class WBNGoalsController : public KRTDimmableMultiLayoutUI<WBNGoalsElements>, public KRTIPopup {
public:
    static constexpr float FAILSAFE_BUTTON_INTERACTABLE_TIMEOUT_AWARD = 15;
    static constexpr float FAILSAFE_BUTTON_INTERACTABLE_TIMEOUT_DEFAULT = 6;

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool onlyDimTablet() const override { return _onlyDimTablet; }
    void DoUpdate(KRTTimeVals argTimeVals) override;

    void SetDoneButtonCallback(Action argCallback) { delOnDoneButtonPressed = std::move(argCallback); }
    void SetTimeLeftLabelString(const std::string& argLabel) { timeLeftLabelString = argLabel + " "; }
    void SetSkipButtonsVisible(bool argVisible) { ForEachLayout(&WBNGoalsElements::SetSkipButtonsVisible, argVisible); }
    void SetPlayButtonsVisible(bool argVisible) { ForEachLayout(&WBNGoalsElements::SetPlayButtonsVisible, argVisible); }
    /// Where the goals' descriptions find the pictures of their icon tags, before the shared ones.
    void SetTMPSpriteAssetForDescText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset) {
        ForEachLayout(&WBNGoalsElements::SetTMPSpriteAssetForDescText, argSpriteAsset);
    }
    void SetButtonsInteractable(bool argInteractable);
    void ScrollToNextRelevantGoal(Action argOnComplete);
    void FlipToNextGoals(Action argOnComplete);
    void DealGoalGame(const WBNGoalPtr& argGoal);
    void SkipGoal(int argIndex);
    bool isAwardSequenceRunning() const { return awardSequenceRunning; }

    KRTEvent<> onCloseToDealGoalGame;
    /// Show the tutorial, and call the completion, when there is one, once it is closed.
    KRTEvent<Action> onTutorialRequested;

protected:
    virtual void OnFlipToNextGoalsCompleted() {}
    virtual void HandleSkipButtonClicked(int argIndex);
    virtual void ShowSkipInfoPrompt(int argIndex);
    virtual void ShowSkipInProgressGoalPrompt(int argIndex);
    virtual void AddGoalAwardAnimationToSequences(bool argIsAwardingOldGoals);

private:
    using Step = KRTSequenceQueue::Step;

    static Step MakeStep(Callback<void(Action)> argWork, Callback<void(bool)> argCleanUp, bool argSkippable);
    void HandleDoneButtonClicked();
    void HandleInfoButtonClicked() { onTutorialRequested.Trigger(Action()); }
    void HandlePlayButtonClicked(int argIndex);
    void HandleNewGoalsReady();
    void PlayQueuedSteps();
    void StartFailsafe(float argSeconds);
    void FitOnScreen();
    void UpdateCountdown(KRTTimeVals argTimeVals);
    std::vector<WBNGoalPtr> GoalsOf(bool argOld) const;
    void AddAwardSteps(int argSlot, bool argOld, bool argMoreAwardedAfter);
    void AddBonusStep();
    void PayFirstDelta();

    bool shouldAwardGoalsIfNeeded = true;
    bool _onlyDimTablet = true;
    KRTSequenceQueue sequencesQueue;
    bool awardSequenceRunning = false;
    bool awardSequenceQueued = false;
    Action delOnDoneButtonPressed;
    std::string timeLeftLabelString;
    std::string timeLeftSB;
    int prevTimeLeftSeconds = -1;
    WBNGoalRefreshCountdown countdown;
    float timeSinceShown = -1;
    float timeToFailsafeRefresh = FAILSAFE_BUTTON_INTERACTABLE_TIMEOUT_DEFAULT;
    std::shared_ptr<KRTCountdownTimer> bonusBarTimer;
};

/// A step of a game's own presentation that shows the goals popup and ends when the player is done with it.
class WBNGoalCompletedSequence : public Object, public KRTPlayerEndedSequence {
public:
    WBNGoalCompletedSequence(Callback<Ref<WBNGoalsController>()> argOnGoalsUiRequested, Action argOnGoalsGameDealt)
        : onGoalsUiRequested(std::move(argOnGoalsUiRequested)), onGoalsGameDealt(std::move(argOnGoalsGameDealt)) {}

    void StartSequence(Action argOnComplete) override;

private:
    Callback<Ref<WBNGoalsController>()> onGoalsUiRequested;
    Action onGoalsGameDealt;
    Action onSequenceComplete;
};
