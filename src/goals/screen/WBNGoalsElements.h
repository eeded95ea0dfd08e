#pragma once

#include "core/timers/KRTTimer.h"
#include "goals/screen/WBNGoalView.h"
#include "platform/canvas/ScrollView.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

/// One layout of the goals screen: the list of goal cards, the bar with a cell for each slot and one for the daily
/// bonus, the countdown to the next goals, and the animations of awards, the bonus and the flip to new goals.
class WBNGoalsElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float CELL_SWITCH_SECONDS = 1.083f;
    static constexpr float SCROLL_SECONDS = 0.25f;

    void Fields(FieldVisitor& argField) override;

    virtual void Init();
    void Refresh();
    WBNGoalView* GetGoalViewAtIndex(int argIndex) const;
    /// Centres the card in the list.
    void ScrollToGoalAtIndex(int argIndex, bool argAnimated, Action argOnComplete, bool argAlwaysDelay = false);
    void CancelScrollToGoalAtIndex(int argIndex, bool argPerformCallback);
    bool IsScrolling() const;
    void AnimateFlipToGoal(int argIndex, WBNGoalPtr argGoal, Action argOnComplete);
    virtual void AnimateGoalCompletion(int argIndex, Action argOnComplete);
    void CancelAnimateGoalCompletion(int argIndex, bool argPerformCallback);
    void AnimateGlowFX(const Ref<Image>& argRadialGlow, const Ref<Image>& argStarGlow, float argLength, float argDelay);
    virtual void AnimateBonusAchieved(Action argOnComplete);
    virtual void CancelAnimateBonusAchieved(bool argUseOnCompleteCallback);
    virtual void SetGoalChecked(int argIndex, bool argAchieved, bool argAnimated);
    virtual void SetBonusAchieved(bool argAchieved, bool argAnimated, Action argOnComplete = {});

    void SetAllButtonsInteractable(bool argInteractable);
    void SetDoneButtonInteractable(bool argInteractable) { buttonDone->setInteractable(argInteractable); }
    bool GetDoneButtonInteractable() const { return buttonDone->interactable(); }
    void SetInfoButtonInteractable(bool argInteractable);
    void SetViewButtonsInteractable(bool argInteractable);
    void SetViewPlayButtonsInteractable(bool argInteractable);
    void SetViewSkipButtonsInteractable(bool argInteractable);
    void SetSkipButtonsVisible(bool argVisible);
    void SetPlayButtonsVisible(bool argVisible);
    void SetTMPSpriteAssetForDescText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset);
    void SetScrollingEnabled(bool argEnabled) { goalScrollRect->vertical = argEnabled; }
    void SetTimeLeftSB(const std::string& argText) { textCountdownTimer->setText(argText); }
    void CleanUpGoalImageData();
    /// Every card, greyed or not.
    void SetAllViewsEnabled(bool argEnabled, bool argAnimate);

    Ref<Transform> bonusCoinIconTransform() const { return _bonusCoinIconTransform; }
    int numGoalViews() const { return int(goalViews.size()); }

    /// The presentation target's authored height, while the screen is too short for it; -1 when none is stored.
    float originalSizeDeltaY = -1;

    KRTEvent<> onButtonDoneClicked;
    KRTEvent<> onInfoButtonClicked;
    KRTEvent<int> onPlayClicked;
    KRTEvent<int> onSkipClicked;

private:
    /// Keeps both halves of the pop in the list, so that ending them all stops it wherever it is.
    void PopCheckmark(const Ref<Transform>& argCheckmark, float argDelay, std::vector<KRTTweenerPtr>& argTweens);
    static void ResetGlow(const Ref<Image>& argGlow, float argScale);

    std::vector<Ref<WBNGoalView>> goalViews;
    Ref<ScrollView> goalScrollRect;
    Ref<Text> textCountdownTimer;
    Ref<KRTButton> buttonDone;
    Ref<KRTButton> infoButton;
    std::vector<Ref<SceneObject>> goalIncompleteParents;
    std::vector<Ref<CanvasGroup>> goalCompleteParents;
    std::vector<Ref<Transform>> goalCompleteCheckmarks;
    std::vector<Ref<Image>> goalCompleteRadialGlows;
    std::vector<Ref<Image>> goalCompleteStarGlows;
    Ref<SceneObject> bonusIncompleteParent;
    Ref<Text> bonusIncompleteAmountText;
    Ref<CanvasGroup> bonusIncompleteBackground;
    Ref<CanvasGroup> bonusCompleteParent;
    Ref<Text> bonusCompleteAmountText;
    Ref<Transform> _bonusCoinIconTransform;
    Ref<Image> bonusCompleteRadialGlow;
    Ref<Image> bonusCompleteStarGlow;
    Color bonusCompleteTimerTextColor{1, 1, 1, 1};
    Color bonusIncompleteTimerTextColor{1, 1, 1, 1};
    Color bonusCompleteProgressBarColor{1, 1, 1, 1};
    Color goalProgressBarBackgroundColor{1, 1, 1, 1};
    Ref<Image> goalProgressBarBackground;

    KRTTweenerPtr completionFadeTween;
    std::vector<KRTTweenerPtr> completionCheckmarkTweens;
    std::vector<KRTTweenerPtr> bonusCheckmarkTweens;
    std::vector<KRTTweenerPtr> glowScaleTweens;
    std::vector<KRTTweenerPtr> glowColorTweens;
    std::shared_ptr<KRTCountdownTimer> bonusTimer;
    Action bonusTimerAction;
    KRTTweenerPtr scrollTween;
    Action scrollCallback;
};
