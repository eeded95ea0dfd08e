#pragma once

#include "goals/experience/WBNProgressionElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// The experience bar at the top of the screen. It shows the state before the oldest queued award, and leaves it to
/// whoever starts an award's animation to take that award off the queue. The standard UI manager owns it.
class WBNProgressionController : public KRTMultiLayoutUI<WBNProgressionElements>,
                                 public virtual KRTIPresentableUIView,
                                 public WBNIProgressionElementsDataSource {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    void ShowProgressionUI(bool argIsInteractable, Action argOnShowDone = {});
    /// If the bar is hidden already, the callback runs at once.
    void HideProgressionUI(Action argOnHideDone = {});
    void SetInteractable(bool argIsInteractable);
    void ShowTitlesUnlocked() { ForEachLayout(&WBNProgressionElements::TriggerNewTitlesAwarded); }
    void BringToFront() { transform().SetAsLastSibling(); }
    void ReloadView() { currentlyDisplayedElement()->ReloadViewData(); }
    /// Ignored, with its callback, while another award is playing.
    void StartProgressionAnimation(const Transform& argParticleOrigin, uint32_t argAmount, Action argOnComplete = {});
    void CancelAnimation(bool argUseOnCompleteCallback);
    void SetGenderSelectionAvailable(bool argIsAvailable);
    void SetOnTitleListShown(const Action& argOnOpen) { titlePopupOpened = argOnOpen.Weak(); }

    bool HandleBackButtonPressed() override { return false; }
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() override { return nullptr; }
    Ref<Transform> GetPresentationTarget() override { return currentlyDisplayedElement()->presentationTarget; }

    // Until the progression manager is ready these give sample values.
    std::string GetCurrentTitle() const override;
    uint32_t GetXpSinceLevel() const override;
    uint32_t GetXpToNextLevel() const override { return GetXpForLevel(GetCurrentLevel() + 1); }
    uint32_t GetCurrentLevel() const override;
    uint32_t GetXpForLevel(uint32_t argPlayerLevel) const override;
    bool IsTitlePopupVisible() const override { return titlePopupVisible; }
    bool CanTitleBeChanged() const override { return isInteractable; }
    void SetTitlePopupVisible(bool argIsVisible) override;
    void SetTitlesScrollPercent(float argPercent) override { titlePopupScroll = argPercent; }
    float GetTitlesScrollPercent() const override { return titlePopupScroll; }

private:
    /// Slides and fades towards what `visible` says.
    void Animate(Action argOnDone);

    float showHideDuration = 1;
    TweenEasing tweenAlpha = TweenEasing::Linear;
    TweenEasing tweenPosition = TweenEasing::Linear;

    bool visible = false;
    bool isInteractable = false;
    bool titlePopupVisible = false;
    float titlePopupScroll = -1;
    Action titlePopupOpened;
    Action animationCompleteCallback;
};
