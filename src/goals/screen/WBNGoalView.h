#pragma once

#include "core/events/KRTEvent.h"
#include "goals/model/WBNGoal.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/widgets/KRTButton.h"

class KRTHorizontalFill;
class KRTTweenTracker;

/// One goal card of the goals screen: its description, picture, progress and reward, buttons to play and skip, and a
/// completed face with a check mark that pops when the goal is paid.
class WBNGoalView : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    const WBNGoalPtr& model() const { return _model; }
    int goalIndex() const { return _goalIndex; }
    void setGoalIndex(int argIndex) { _goalIndex = argIndex; }
    Ref<Transform> coinIconTransform() const { return _coinIconTransform; }

    void ReloadViewFromModel();
    void LoadModelImmediate(WBNGoalPtr argGoal);
    /// Flips over to the goal, or to the same one without a goal.
    void AnimateModelToNew(WBNGoalPtr argGoal, Action argOnComplete);
    void AnimateGoalCompletion(Action argOnComplete);
    void CancelAnimateGoalCompletion(bool argPerformCallback);
    void SetViewChecked(bool argChecked);
    /// A disabled card is greyed.
    void SetViewEnabled(bool argEnabled, bool argAnimate);
    void SetButtonsInteractable(bool argInteractable);
    void SetPlayButtonInteractable(bool argInteractable);
    void SetSkipButtonInteractable(bool argInteractable);
    void SetPlayButtonVisible(bool argVisible);
    void SetSkipButtonVisible(bool argVisible);
    void SetIsMuted(bool argMuted) { isMuted = argMuted; }
    /// The pictures that the descriptions' icon tags name, on both faces.
    void SetTMPSpriteAssetForDescText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset);
    Ref<RectTransform> GetCheckmarkRectTransform() const { return parentCheckmarkScale; }
    void CleanUpImageData();

    KRTEvent<WBNGoalView&> onPlayClicked;
    KRTEvent<WBNGoalView&> onSkipClicked;

private:
    static void ApplyTextureToImage(const std::shared_ptr<Texture>& argTexture, const Ref<RawImage>& argImage);
    void FlipHalf(Vector3 argFrom, Vector3 argTo, Action argOnDone);
    void CheckmarkDown();
    bool CanPlaySounds() const { return sceneObject().activeInHierarchy() && !isMuted; }

    Ref<SceneObject> parentIncomplete;
    Ref<Text> textDescription;
    Ref<RawImage> image;
    Ref<SceneObject> parentProgress;
    Ref<Text> textProgress;
    Ref<KRTHorizontalFill> sliderProgress;
    Ref<Transform> _coinIconTransform;
    Ref<Text> textRewardQty;
    Ref<KRTButton> buttonSkip;
    Ref<KRTTMPButton> buttonPlay;
    Ref<CanvasGroup> parentComplete;
    Ref<Text> textDescriptionComplete;
    Ref<RawImage> imageComplete;
    Ref<Text> textRewardComplete;
    Ref<RectTransform> parentCheckmarkScale;
    Ref<Transform> flipRootTransform;
    float flipAnimationTime = 0.36f;
    int _goalIndex = 0;
    Ref<CanvasGroup> disableOverlay;

    WBNGoalPtr _model;
    bool isMuted = false;
    KRTTweenerPtr overlayTween;
    KRTTweenerPtr completionFade;
    KRTTweenerPtr checkmarkTween;
    Action completionCallback;
};
