#pragma once

#include "platform/scene/AnimationCurve.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Button;
class LayoutElement;
class RawImage;
class Text;
}  // namespace platform
class KRTTweenTracker;
class WBNToastBaseConfig;

/// A toast's widgets for one layout.
class WBNToastElements : public Component, public KRTIMultiLayoutElement {
public:
    void Fields(FieldVisitor& argField) override;
    const KRTLayout& layoutType() const override { return _layoutType; }

    virtual void ConfigToast(const WBNToastBaseConfig& argConfig) { ConfigToast(argConfig, true); }
    void ConfigToast(const WBNToastBaseConfig& argConfig, bool argSizeToSafeArea);
    /// Where it slides to: the height the request asked for in the window's current orientation, else the view's own.
    virtual float GetDesiredYPos() const;
    virtual float GetDesiredXPos() const { return defaultToastXPos; }

    /// What moves. It has a `CanvasGroup`.
    RectTransform& GetClickableArea() const;
    void SetYPosition(float argY);
    void SetXPosition(float argX);
    /// Takes the request's height for the current orientation, if it named one.
    void UpdateToastYPosition();

protected:
    virtual void SetToastText(const WBNToastBaseConfig& argConfig);
    virtual void SetToastImage(const WBNToastBaseConfig& argConfig);

    float defaultToastYPos = 600;
    float defaultToastXPos = 0;
    Ref<Button> clickableArea;
    Ref<Text> toastLabel;
    Ref<RawImage> toastIcon;
    Ref<LayoutElement> toastIconLayout;
    float portraitYPosition = 0;
    float landscapeYPosition = 0;

private:
    void FitToSafeArea();

    KRTLayout _layoutType;
};

/// A toast's view, which slides up as it fades in and down as it fades out. The toast system reuses it.
class WBNToastController : public KRTMultiLayoutUI<WBNToastElements> {
public:
    enum class AnimationDirection { In, Out };

    void Fields(FieldVisitor& argField) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    void ConfigToast(const WBNToastBaseConfig& argConfig);
    virtual float tweenDuration() const { return _tweenDuration; }
    virtual void AnimateIn() { Animate(AnimationDirection::In, Bind(this, &WBNToastController::OnAnimatedIn)); }
    virtual void AnimateOut() { Animate(AnimationDirection::Out, Bind(this, &WBNToastController::OnAnimatedOut)); }
    void OnToastViewShown();
    virtual void OnToastViewDismissed();

protected:
    virtual void OnAnimatedIn() {}
    virtual void OnAnimatedOut() {}

    AnimationCurve tweenCurve;
    std::shared_ptr<KRTTweenTracker> currentTweens;

private:
    void Animate(AnimationDirection argDirection, Action argOnComplete);

    float _tweenDuration = 0.35f;
};
