/*
 * Splits the bar into state behind a data source, which several layouts can share, and the widgets
 * and animation progress that belong to one layout. Fields binds the authored members, and Init
 * then connects the data source and the handlers, once. After that the owner reloads or resizes
 * the view, starts awards and steps them through AnimationUpdate.
 */
#pragma once

#include "goals/experience/WBNProgressionParticles.h"
#include "goals/experience/WBNTitleScrollList.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenTracker.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

class KRTHorizontalFill;

/// What a layout of the experience bar shows, and the state that it shares with the other layouts.
class WBNIProgressionElementsDataSource {
public:
    virtual ~WBNIProgressionElementsDataSource() = default;

    virtual std::string GetCurrentTitle() const = 0;
    // Counted from the start of the current level, and the point from which an award animation
    // sets out.
    virtual uint32_t GetXpSinceLevel() const = 0;
    // Used as the bar's full length, so it is the whole span of the current level and not what is
    // left of it.
    virtual uint32_t GetXpToNextLevel() const = 0;
    virtual uint32_t GetCurrentLevel() const = 0;
    // The XP between the level before and argPlayerLevel, not a running total. The animation asks
    // for cycleLevel + 1 and takes 0 as no further level.
    virtual uint32_t GetXpForLevel(uint32_t argPlayerLevel) const = 0;
    virtual bool IsTitlePopupVisible() const = 0;
    virtual bool CanTitleBeChanged() const = 0;
    virtual void SetTitlePopupVisible(bool argIsVisible) = 0;
    /// Negative for none.
    virtual void SetTitlesScrollPercent(float argPercent) = 0;
    // A fraction of the list's total height, not a number up to 100: position 300 of 1200 is
    // stored as 0.25.
    virtual float GetTitlesScrollPercent() const = 0;
};

/// One layout of the experience bar, with its award animation and its title list.
class WBNProgressionElements : public Component, public KRTIMultiLayoutElement {
public:
    // Passed through in this order and then back to Done. A cancel jumps to Done from any of the
    // others.
    enum class AnimState { Done, Start, Award, Ending };

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override { ReloadViewData(); }
    const KRTLayout& layoutType() const override { return _layoutType; }

    // Call once for each object, since the handlers are added to their events and a second call
    // would add them again.
    void Init(Ref<WBNIProgressionElementsDataSource> argSource);
    void ReloadViewData();
    void SetInteractable(bool argIsInteractable);
    // Also refreshes the text after a pick or a change of gender. Unlike ReloadViewData it does
    // not check for a data source, so Init must have run.
    void TriggerNewTitlesAwarded() { textCurrentTitle->setText(dataSource->GetCurrentTitle()); }
    // Switches the badge on whatever the state of the bar; the next SetInteractable decides it
    // anew.
    void ShowNewTitlesBadge() { titleBadge->SetActive(true); }
    void HideNewTitlesBadge() { titleBadge->SetActive(false); }
    void ToggleVisibility(bool argVisible);
    /// Lets the bar reach up into the screen's unsafe band.
    void UpdateSizesForSafeArea();
    // Measures the bar itself and not presentationTarget, whose height includes the unsafe band.
    float GetHeight() const { return barContainer->rect().size().y; }

    // argStart is a position in the world, and argXp is the amount to add, not the new total.
    void StartProgressAnimation(Vector3 argStart, uint32_t argXp);
    void AnimationUpdate(KRTTimeVals argTimeVals);
    void CancelAnimations();
    // Also handed to the frame rate limiter as the blocker for a running award.
    bool isAnimating() const { return currentAnimationState != AnimState::Done; }

    void ToggleShowHideTitlesList();
    void ShowTitlesView(bool argWithAnimation);
    void HideTitlesView(bool argWithAnimation);

    Ref<CanvasGroup> showHideCanvasGroup;
    Ref<RectTransform> presentationTarget;
    float showHideYOffset = 0;
    Ref<WBNTitleScrollList> titleList;

private:
    void ShowLevel(uint32_t argLevel);
    void ShowXp(uint32_t argXp, uint32_t argThreshold);

    void StartAwardAnimation();
    void CalculateXpCycle();
    void AnimateAward(float argSeconds);
    void FinishCycle();
    void UpdateProgressBarStripeFade(float argChange);
    void StopCoinAnimation();
    void AnimationCompleted(bool argCancelledEarly);

    void FadeTitles(float argFrom, float argTo, bool argWithAnimation, Action argOnFaded = {});
    void HandleTitlePicked(const WBNTitleData& argTitle);
    void HandleGenderPicked(KRTGender argGender);

    KRTLayout _layoutType;
    Ref<RectTransform> barContainer;
    Ref<Text> textCurrentTitle;
    Ref<SceneObject> titleBadge;
    Ref<Text> barLvlLabel;
    Ref<Text> barXPLabel;
    std::vector<Ref<Graphic>> interactableGraphics;
    Ref<KRTHorizontalFill> sliderXP;
    Ref<WBNProgressionParticles> experienceParticles;
    Ref<Animation> levelUpAnim;
    std::shared_ptr<Material> progressBarMaterial;
    Ref<Transform> xpProgressCoinIcon;
    AnimationCurve progressBarFadeAnimation;
    float progressBarFadeDurationSeconds = 0.25f;
    Ref<Animation> xpCoinAnimation;
    Ref<CanvasGroup> titlesCanvasGroup;
    float titlesShowHideDuration = 0.2f;
    TweenEasing titlesShowHideAlphaTween = TweenEasing::Linear;
    Ref<CanvasGroup> titlesDarkeningBG;
    // Null in a layout that has no content to keep clear of the sides.
    Ref<RectTransform> landscapeContentSafeArea;

    Ref<WBNIProgressionElementsDataSource> dataSource;
    // The clone of progressBarMaterial that the slider shows and the stripe fade changes.
    std::shared_ptr<Material> editableProgressMaterial;
    float authoredHeight = 0;
    /// The left and the right offset of `landscapeContentSafeArea`.
    Vector2 authoredSideOffsets{0};

    // An award fills the bar in cycles, one for each level that it touches.
    AnimState currentAnimationState = AnimState::Done;
    // The level being filled. It runs ahead of the data source as the animation passes level-ups.
    uint32_t cycleLevel = 0;
    // XP already in cycleLevel when the cycle starts, which is 0 after a level-up.
    uint32_t cycleXpStart = 0;
    uint32_t cycleXpAward = 0;
    float cycleDuration = 0;
    float cycleTime = 0;
    // What is left for later cycles; the share of the running cycle is already taken off, as it is
    // from remainingDuration.
    uint32_t remainingXpToAward = 0;
    float remainingDuration = 0;
    // Position in the stripe fade, from 0 to progressBarFadeDurationSeconds. It rises during Award
    // and falls during Ending.
    float stripeAlphaTime = 0;

    bool hasInitializedList = false;
    // Set by opening the list and cleared by the first hide, so that titles are marked as seen
    // only if they were on show.
    bool hasShownTitlesList = false;
    // Kept so that the next fade can stop this one.
    std::shared_ptr<KRTTweenTracker> titlesFade;
};
