#pragma once

#include <memory>

#include "core/scene/RectTransformExtensions.h"
#include "platform/scene/Component.h"

namespace platform {
class CanvasGroup;
}
class KRTTimerBase;
class KRTTweenerBase;

/// Slides, and optionally fades, between a shown and a hidden place.
class KRTToggleableContainer : public Component {
public:
    enum class ContainerType { RootCanvas, Parent, RectTransform };
    enum class ConstraintType { Unconstrained, Horizontal, Vertical };

    /// A place: this object's `localPivot` lies on the target's `targetPivot`.
    struct ContainerConfig {
        void Fields(FieldVisitor& argField);

        ContainerType targetContainer = ContainerType::Parent;
        PivotPreset localPivot = PivotPreset::MiddleCenter;
        PivotPreset targetPivot = PivotPreset::MiddleCenter;
        ConstraintType constraint = ConstraintType::Unconstrained;
        Ref<RectTransform> targetRectTransform;
    };

    static constexpr float ROUNDING_ERROR = 0.001f;

    void Fields(FieldVisitor& argField) override;

    /// Completes the call before it first. An animated one always takes its whole duration, even with nowhere to go.
    void SetVisibility(bool argShow, bool argAnimate, Action argOnComplete = {});
    /// What was last asked for.
    bool isShowing() const { return _isShowing; }

private:
    void FinishRunningToggle();
    void Fade(float argAlpha, bool argAnimate);
    Ref<RectTransform> GetTarget(const ContainerConfig& argConfig) const;
    Vector3 GetGoalPosition(const ContainerConfig& argConfig) const;

    ContainerConfig showParameters;
    ContainerConfig hideParameters;
    float toggleAnimationDuration = 0.25f;
    Ref<CanvasGroup> fadeCanvasGroup;

    bool _isShowing = false;
    std::shared_ptr<KRTTweenerBase> toggleAnimation;
    std::shared_ptr<KRTTweenerBase> fadeAnimation;
    std::shared_ptr<KRTTimerBase> toggleTimer;
};
