#pragma once

#include <memory>
#include <vector>

#include "core/singletons/KRTIUpdatable.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class Animation;
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace platform

namespace Lumara {

/// A booster with its stock, wherever one is shown: it can be armed, locked or waiting for a video, and counts up
/// when more arrive. The template is "hud/booster_button".
class LumBoosterButton : public Component, public KRTIUpdatable {
public:
    static constexpr int MAX_BOOSTER_COUNT_ALLOWED = 99;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { Init(); }
    void OnDestroy() override;
    void DoFirstUpdate() override { Init(); }
    /// Runs the timer of a pre-level booster that is infinite.
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void Init();

    LumBoosterType boosterType() const { return _boosterType; }
    bool selected() const { return _selected; }
    Ref<Text> GetCountText() const { return countText; }
    Ref<RectTransform> GetBoosterImageRectTransform() const;

    /// A prize box shows its count even when that is 0.
    void SetCount(int argValue, bool argIsPrizeBoxInventory = false, bool argForceInfinite = false);
    void SetButtonLocked(bool argLocked);
    void SetCountBackgroundSprite(std::shared_ptr<Sprite> argSprite);
    void SetOnClick(const Action& argOnClick) { onButtonClicked = argOnClick.Weak(); }
    /// Runs, after the lock's rattle, on a press while the button is locked.
    void SetOnLockedClick(const Action& argOnClick) { onLockedButtonClicked = argOnClick.Weak(); }
    void ToggleSelected(bool argSelected);
    void SetFTUEPulseEffect(bool argShow);
    void SetInteractable(bool argInteractable);
    /// Stops the icon's pulse and its shrinking.
    void CancelAllAnimations();

    void AnimateValueChange(int argBefore, int argAfter);
    bool IsAnimatingValueChange() const { return valueChangeTween != nullptr; }
    /// A pre-level booster ignores presses while it counts.
    void SetIsTextAnimating(bool argAnimating);
    void ShowTextCountingParticles();
    void HideTextCountingParticles();
    void PrepareFontForAnimation();
    // These two are not started.
    KRTTweenerPtr GetGrowingFontSizeTween(float argDuration, float argDelay);
    KRTTweenerPtr GetTooManyBoostersTween(float argDuration, float argDelay, float argEndDelay, int argShakeCount);

private:
    bool IsPreLevelBooster() const;
    bool IsInfinite() const;
    void HandleOnButtonClicked();
    void ShowSelectedIcon();
    void ShowSelectedBackground();
    void StartSelectedPulseAnimation();
    void StopSelectedPulseAnimation();
    void StartDeselectedShrinkAnimation();
    void StopDeselectedShrinkAnimation();

    LumBoosterType _boosterType = LumBoosterType::NONE;
    Ref<Button> button;
    Ref<Image> boosterImage;
    Ref<CanvasGroup> boosterImageCanvasGroup;
    Ref<Image> selectedImage;
    Ref<SceneObject> selectedEffect;
    Ref<SceneObject> unselectedBackground;
    Ref<SceneObject> selectedBackground;
    bool animateBoosterImageWhileSelected = false;
    Ref<Image> chargeFillImage;
    Ref<Image> outlineImage;
    Color defaultOutlineColor{0.83f, 0.83f, 0.83f, 0.62f};
    Color chargeOutlineColor{0.23f, 0.94f, 0.13f, 0.95f};
    Ref<Text> countText;
    float smallestMaxFontSize = 100;
    float largestMaxFontSize = 150;
    Ref<Image> countTextBackgroundImage;
    Ref<SceneObject> selectedCheckmark;
    Ref<Image> rewardedVideoImage;
    Ref<Image> lockedImage;
    Ref<Animation> lockedStateAnimation;
    bool fadeBoosterWhenLocked = false;
    bool hideBoosterWhenLocked = false;
    float lockedBoosterIconAlpha = 0.5f;
    Color boostersFullTextColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    Color tooManyBoostersWarningColor{1, 0, 0, 1};
    float tooManyBoostersRotationDegrees = 10;
    Ref<ParticleSystem> textCountingParticles;
    std::vector<Ref<Image>> cutoutMaskImages;
    Ref<SceneObject> ftuePulseEffect;
    Ref<SceneObject> timerContainer;
    Ref<Text> timerText;

    Color defaultTextColor = Color::WHITE;
    bool isInitialized = false;
    bool _selected = false;
    bool isLocked = false;
    bool isAnimatingText = false;
    Action onButtonClicked;
    Action onLockedButtonClicked;
    KRTTweenerPtr selectedPulseTweener;
    KRTTweenerPtr deselectedShrinkTweener;
    KRTTweenerPtr valueChangeTween;
    /// -1 while the booster is infinite.
    int countTextValue = 0;
};

}  // namespace Lumara
