#pragma once

#include <memory>
#include <string>

#include "core/time/KRTDateTime.h"
#include "platform/assets/Sprite.h"
#include "platform/base/DateTime.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTButton;

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace Lumara {

/// The hearts and coins for one layout.
class LumInventoryHeaderElements : public KRTMultiLayoutElementBase {
public:
    struct Pulse {
        float startScale;
        float peakScale;
        TweenEasing outEasing;
        TweenEasing returnEasing;
        /// Whether the heart count catches up with the inventory at the peak.
        bool changesCount;
    };

    void Fields(FieldVisitor& argField) override;

    void UpdateLayout();
    void SetHeartCount(int argCount, bool argIsInfinite);
    void SyncHeartCount();
    void SetHeartTimerText(const std::string& argText);
    void PlayHeartPulse(const Pulse& argPulse);

    Ref<Image> heartCounterImage;
    Ref<KRTButton> heartPlusButton;
    Ref<Image> coinCounterImage;
    Ref<Text> coinCounterLabel;
    Ref<KRTButton> coinPlusButton;

private:
    Ref<RectTransform> contentContainer;
    Ref<RectTransform> backgroundContainer;
    Ref<Text> heartCounterLabel;
    Ref<Text> heartTimerLabel;
    std::shared_ptr<Sprite> heartCounterDefaultSprite;
    std::shared_ptr<Sprite> heartCounterBrokenSprite;
};

/// The strip with the player's hearts and coins. This game keeps it hidden and never runs its `Init`; until then it
/// has no layouts, its updates find nothing to change, and it has no target images.
class LumInventoryHeaderController : public KRTMultiLayoutUI<LumInventoryHeaderElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void ForceUpdateLayout();

    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }

    void SetHeartCount(int argCount);
    void SyncHeartCount();
    void SyncHeartTimerDateTime();
    void UpdateHeartTimer();
    void SetHeartsFull();
    /// Call it before the inventory is given the minutes.
    void SetHeartsInfinite(int argMinutes);
    void SetHeartPlusButtonVisible(bool argVisible);
    void PlayHeartGainedPulse();
    void PlayHeartLostPulse();
    void PlayInfiniteHeartsAwardedPulse();
    Ref<Image> GetCollectHeartAnimationTargetImage() const;

    void SetCoinCount(int argCount);
    void AddCoinCount(int argDelta) { SetCoinCount(currentDisplayedCoinCount + argDelta); }
    void SyncCoinCount();
    Ref<Image> GetCollectCoinAnimationTargetImage() const;

    void MoveAboveObjectInHierarchy(const Transform& argTarget);
    void RestoreOriginalHierarchyPosition();
    void SetVisibleImmediately(bool argVisible);
    void CancelCurrentFadeAnimation();
    void FadeIn();
    void FadeOut();

private:
    void SetUpHeartPlusButton();
    void SetUpCoinPlusButton();
    void ShowTimeLeft(int argSeconds);
    /// The heart timer shown is a copy, which a calendar set back moves as it does the inventory's.
    void MoveTimers(const KRTDateTime::Shift& argStep) { argStep.Apply(currentDisplayedHeartTimerDateTime); }
    void PlayHeartPulse(const LumInventoryHeaderElements::Pulse& argPulse);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> originalParent;
    int originalSiblingIndex = 0;
    KRTTweenerPtr fadeTweener;
    int currentDisplayedCoinCount = 0;
    DateTime currentDisplayedHeartTimerDateTime = DateTime::UnixEpoch();
};

}  // namespace Lumara
