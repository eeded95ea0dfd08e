/*
 * Moves a component between two configured places, with an optional change of alpha alongside.
 * SetVisibility first settles the request before it, then starts the fade and either jumps, slides
 * or, when already in place, waits on a timer. Slide and timer end in the same callback, and at
 * most one of `toggleAnimation` and `toggleTimer` is set. That handle is how the next request
 * knows what it still has to complete. The fade reports to nobody.
 */
#include "ui/widgets/KRTToggleableContainer.h"

#include "core/logging/KRTLogger.h"
#include "core/timers/KRTTimer.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTToggleableContainer);

void KRTToggleableContainer::ContainerConfig::Fields(FieldVisitor& argField) {
    argField("targetContainer", targetContainer);
    argField("localPivot", localPivot);
    argField("targetPivot", targetPivot);
    argField("constraint", constraint);
    argField("targetRectTransform", targetRectTransform, Optional);
}

void KRTToggleableContainer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("showParameters", showParameters);
    argField("hideParameters", hideParameters);
    argField("toggleAnimationDuration", toggleAnimationDuration);
    argField("fadeCanvasGroup", fadeCanvasGroup, Optional);
}

void KRTToggleableContainer::SetVisibility(bool argShow, bool argAnimate, Action argOnComplete) {
    // This has to come before the positions are read, since both start and goal are measured from
    // where the object is now.
    FinishRunningToggle();
    _isShowing = argShow;
    // A duration of a thousandth of a second or less counts as none, and the change is made at
    // once.
    const bool animates = argAnimate && toggleAnimationDuration > ROUNDING_ERROR;
    Fade(argShow ? 1 : 0, animates);

    const Vector3 start = transform().position();
    const Vector3 goal = GetGoalPosition(argShow ? showParameters : hideParameters);
    const bool mustMove = glm::distance(start, goal) > ROUNDING_ERROR;
    // The handles are cleared before the caller's action runs. If that action calls SetVisibility
    // again, the new slide or timer is stored afterwards and is not wiped out here.
    const Action onFinished = Bind(this, [this, argOnComplete] {
        toggleAnimation = nullptr;
        toggleTimer = nullptr;
        argOnComplete();
    });
    if (!animates) {
        if (mustMove) {
            transform().setPosition(goal);
        }
        argOnComplete();
    } else if (mustMove) {
        toggleAnimation =
            KRTPositionTweener::GetPooledTween(start, goal, transform(), KRTTweenSpace::World,
                                               {toggleAnimationDuration, 0, TweenEasing::IOSEaseInOut, onFinished});
        toggleAnimation->Start();
    } else {
        // Nothing has to slide, but a fade may be running, so a timer holds the completion back
        // for as long.
        toggleTimer = KRTCountdownTimer::StartNew(toggleAnimationDuration, onFinished);
    }
}

void KRTToggleableContainer::FinishRunningToggle() {
    // The member is emptied before the call, so that a completion which comes back into this class
    // does not find the same slide or timer again.
    if (const auto slide = std::exchange(toggleAnimation, nullptr)) {
        slide->Remove(false, true);
    } else if (const auto wait = std::exchange(toggleTimer, nullptr)) {
        wait->StopAndCallCompleteDelegate();
    }
}

void KRTToggleableContainer::Fade(float argAlpha, bool argAnimate) {
    if (const auto earlier = std::exchange(fadeAnimation, nullptr)) {
        earlier->Remove(false, false);
    }
    if (fadeCanvasGroup && argAnimate) {
        // The fade starts from the alpha the group has now, so one that is turned round at 0.4
        // goes on from 0.4.
        fadeAnimation =
            KRTCanvasGroupAlphaTweener::GetPooledTween(fadeCanvasGroup->alpha(), argAlpha, fadeCanvasGroup,
                                                       {toggleAnimationDuration, 0, TweenEasing::IOSEaseInOut});
        fadeAnimation->Start();
    } else if (fadeCanvasGroup) {
        fadeCanvasGroup->setAlpha(argAlpha);
    }
}

// A missing parent or rectangle is logged and falls through to the root of the UI, so
// GetGoalPosition has something to align to.
Ref<RectTransform> KRTToggleableContainer::GetTarget(const ContainerConfig& argConfig) const {
    switch (argConfig.targetContainer) {
        case ContainerType::RootCanvas:
            break;
        case ContainerType::Parent:
            if (const auto parent = transform().parent()) {
                return parent->rectTransform();
            }
            KRTLogger::LogError("Target container is set to parent but parent transform is null");
            break;
        case ContainerType::RectTransform:
            if (argConfig.targetRectTransform) {
                return argConfig.targetRectTransform;
            }
            KRTLogger::LogError("Target container is set to RectTransform but Target RectTransform is null");
            break;
        default:
            KRTLogger::LogErrorFormat("Unsupported ContainerType: {0}", argConfig.targetContainer);
    }
    return KRTUIManager::instance()->GetUiRoot();
}

Vector3 KRTToggleableContainer::GetGoalPosition(const ContainerConfig& argConfig) const {
    const Vector3 offset = RectTransformExtensions::AlignToContainer(rectTransform(), *GetTarget(argConfig),
                                                                     argConfig.localPivot, argConfig.targetPivot);
    // The comparisons become 1 or 0 and mask the offset: Horizontal gives (1, 0, 0), Vertical (0,
    // 1, 0) and Unconstrained (1, 1, 1). An offset of (30, -200, 0) under Vertical moves the
    // object by -200 in y and leaves x alone.
    const Vector3 freeAxes(argConfig.constraint != ConstraintType::Vertical,
                           argConfig.constraint != ConstraintType::Horizontal,
                           argConfig.constraint == ConstraintType::Unconstrained);
    return transform().position() + offset * freeAxes;
}
