#pragma once

#include <memory>
#include <vector>

#include "ui/tween/KRTEasing.h"
#include "ui/views/KRTIUIView.h"

namespace platform {
class Graphic;
}
class KRTUIGraphicColorTweener;

/// Darkens the screen behind a popup, and catches the touches that miss it.
class KRTBackgroundDimmer : public Component {
public:
    using OnBackgroundDimmerClicked = Callback<void(KRTBackgroundDimmer&)>;

    static constexpr Color DEFAULT_GLOBAL_END_COLOR{0, 0, 0, 0.75f};
    /// The image is scaled up so that it reaches beyond the canvas's edges.
    static constexpr float OVER_SIZE_DIM_SCALE = 2;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDisable() override { StopFade(); }

    // Each cuts a running fade short, whose action then never runs.
    void Dim(bool argInstant = false, Action argOnComplete = {});
    void Clear(bool argInstant = false, Action argOnComplete = {});
    bool isVisible() const;

    Color GetEndColor() const { return useCustomEndColor ? customEndColor : DEFAULT_GLOBAL_END_COLOR; }
    void SetCustomEndColor(Color argCustomEndColor);
    void ResetCustomEndColor();
    /// Opaque black, with slower fades.
    void SetupSafeAreaDim();
    /// The ordinary fades; the colour stays.
    void ResetToDefaultDarkening();

    OnBackgroundDimmerClicked onClicked;
    Ref<Graphic> target;
    float tweenDuration = 0.2f;
    TweenEasing tweenEasingTypeIn = TweenEasing::IOSEaseOut;
    TweenEasing tweenEasingTypeOut = TweenEasing::IOSEaseOut;

protected:
    virtual void OnEventTriggerClicked() { onClicked(*this); }

private:
    void Tween(Color argFrom, Color argTo, bool argIsOutTween, Action argOnComplete);
    void TweenFinished();
    void StopFade();
    bool HasOwnEndColor() const;

    std::shared_ptr<KRTUIGraphicColorTweener> tweener;
    bool useCustomEndColor = false;
    Color customEndColor = DEFAULT_GLOBAL_END_COLOR;
};

/// One dimmer for all stacked popups. It keeps itself just behind the newest, so it must be their sibling.
class KRTBackgroundDimmerShared : public KRTBackgroundDimmer {
public:
    void AddUser(const Ref<KRTIDimmableView>& argUser, OnBackgroundDimmerClicked argDelOnTouch = {});
    void RemoveUser(const Ref<KRTIDimmableView>& argUser);
    bool HasUsers() const { return !users.empty(); }
    bool HasUser(const Ref<KRTIDimmableView>& argUser) const;

protected:
    void OnEventTriggerClicked() override;

private:
    struct DimUser {
        Ref<KRTIDimmableView> user;
        Ref<Transform> userTransform;
        OnBackgroundDimmerClicked delOnTouch;
    };

    void MoveBehind(const Transform& argView);

    std::vector<DimUser> users;
};
