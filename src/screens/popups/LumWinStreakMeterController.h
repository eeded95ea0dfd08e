#pragma once

#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class ParticleSystem;
}

namespace Lumara {

/// The three steps of a win streak. Several popups have a copy of their own.
class LumWinStreakMeterElements : public KRTMultiLayoutElementBase {
public:
    static constexpr int NUM_STEPS = 3;

    void Fields(FieldVisitor& argField) override;

    void SetMeterProgress(int argValue);
    void SetVisible(bool argVisible) { sceneObject().SetActive(argVisible); }
    void SetInfoButtonVisible(bool argVisible) { infoButton->sceneObject().SetActive(argVisible); }
    void SetInfoButtonCallback(const Action& argCallback) { infoButton->onClick += argCallback; }

    /// Fills the bar, pulses the new step and has the UI manager fade the meter out.
    void PlayMeterFillAnimation(int argCurrent, int argNew);
    bool IsAnimatingMeterFill() const;

    /// Positions are from the anchors, so they hold on every screen.
    void SetMeterDefaultLocalPosition();
    Vector2 GetWinStreakMeterHiddenLocalPosition() const;
    /// Not started.
    KRTTweenerPtr GetWinStreakMeterSlideInTween(float argDelay);

private:
    RectTransform& container() const;
    /// From 0, hidden, to 1.
    void PlaceMeter(float argShown);
    void SetStepReached(int argStep, bool argIsReached);
    KRTTweenerPtr GetStepPulseTween(int argStep, float argDelay);

    Ref<Image> meterFillImage;
    std::vector<Ref<Text>> meterGraphicNumberText;
    std::vector<Ref<ParticleSystem>> meterGraphicParticleEffect;
    std::vector<Ref<Image>> meterGraphicActiveSpecialImage;
    Ref<Button> infoButton;
    /// The part that slides; the whole meter if it is left out.
    Ref<RectTransform> objectContainer;

    KRTTweenerPtr winStreakExtendedAnimationSequence;
    Vector2 defaultLocalPosition{0};
};

/// The meter that slides up after a win to show the streak growing. The UI manager shows and hides it.
class LumWinStreakMeterController : public KRTMultiLayoutUI<LumWinStreakMeterElements>, public KRTIPersistentUI {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;

    /// Does nothing unless the meter has a further step to show.
    void PlayMeterFillAnimation(int argCurrent, int argNew);
    void SlideIn(Action argOnComplete);
    /// A fill that has begun plays on unseen, since its end reports the reward.
    void SetVisibleImmediately(bool argVisible);
    void FadeIn();
    void FadeOut();
    void CancelCurrentSlideInAnimation();
    void CancelCurrentFadeAnimation();

    /// Puts the meter just in front of the target.
    void MoveObjectInHierarchy(const Transform& argTarget);
    void RestoreOriginalHierarchyPosition();

private:
    void StartFade(float argFrom, float argTo, KRTTweenTiming argTiming);

    Ref<CanvasGroup> canvasGroup;
    Ref<Transform> originalParent;
    int originalSiblingIndex = 0;
    KRTTweenerPtr fadeTweener;
    KRTTweenerPtr slideInTweener;
};

}  // namespace Lumara
