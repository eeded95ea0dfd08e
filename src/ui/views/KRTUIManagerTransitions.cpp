// Making the tweeners that move views, and ending them early.

#include "platform/canvas/RectUtility.h"
#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTTweenManager.h"
#include "ui/views/KRTUIManager.h"

namespace {

// Builds the tweeners that slide a view or play a clip on it, and ends those already running.
// CreateTweener picks between the two kinds by the presentation parameter: a movement runs between
// canvas positions derived from anchors, a clip on the target's Animation component. The incoming
// tweener is held in viewTweenerIn and the outgoing ones in currentViewOutTweeners, and
// HandleUIChange finishes the incoming one first. Creating and removing a view's tweener both
// resolve the view through TargetOf, so they agree on the transform.
Ref<Transform> TargetOf(const KRTUIManager::View& argView) {
    const auto component = argView.As<Component>();
    if (!component) {
        return nullptr;
    }
    const Ref<Transform> target = argView->GetPresentationTarget();
    return target ? target : Ref<Transform>(component->transform());
}

// A clip tweener holds an Animation and not a transform, so it is matched through that component's
// transform; one whose Animation is gone matches nothing. Other kinds are looked up by the tween
// manager.
bool Animates(const KRTTweenerPtr& argTweener, const Ref<Transform>& argTarget) {
    const auto* clip = dynamic_cast<const KRTEngineAnimationTweener*>(argTweener.get());
    return clip ? clip->target() && argTarget == &clip->target()->transform()
                : KRTTweenManager::IsTweenerForTarget(argTweener, argTarget);
}

/// -1, 0 or 1.
float SideOf(KRTAnchor argAnchor, KRTAnchor argLow, KRTAnchor argHigh) {
    // A flag is present when adding it changes nothing. The low side is tested first, so an anchor
    // with both flags gives -1, and one with neither gives 0, the centre of that axis.
    const auto has = [&](KRTAnchor argFlag) { return (argAnchor | argFlag) == argAnchor; };
    return has(argLow) ? -1.f : has(argHigh) ? 1.f : 0.f;
}

}  // namespace

KRTTweenerPtr KRTUIManager::CreateTweener(const View& argTarget, const KRTPresentationParameter& argParam,
                                          bool argUseCurrentValues, Action argCB) {
    return CreateTweener(TargetOf(argTarget), argParam, argUseCurrentValues, std::move(argCB));
}

KRTTweenerPtr KRTUIManager::CreateTweener(const Ref<Transform>& argTarget, const KRTPresentationParameter& argParam,
                                          bool argUseCurrentValues, Action argCB) {
    // The parameter's curve counts only for the EngineCurve style; otherwise an empty one is
    // passed along with the easing.
    const AnimationCurve curve = argParam.easingStyle == KRTPresentationParameter::EasingStyle::EngineCurve
                                     ? argParam.tweenCurve
                                     : AnimationCurve();
    if (argParam.animationType == KRTPresentationParameter::AnimationType::AnimationClip) {
        return CreateEngineAnimationTweener(argTarget, argParam.animClip, std::move(argCB), argParam.tweenEasing,
                                            curve);
    }
    return CreateUIMovementTweener(argTarget, argParam.fromDirection, argParam.toDirection, argUseCurrentValues,
                                   argParam.tweenDuration, std::move(argCB), argParam.tweenEasing, curve);
}

KRTTweenerPtr KRTUIManager::CreateUIMovementTweener(const Ref<Transform>& argTarget, KRTAnchor argFromDirection,
                                                    KRTAnchor argToDirection, bool argUseCurrentPos, float argDuration,
                                                    Action argCB, TweenEasing argEasing, AnimationCurve argCurve) {
    // A share of the view's own size is added beyond the canvas's edge, so larger views travel
    // further.
    const Vector2 offset = CalculateViewSize(argTarget) / GAP_FROM_ANCHOR_FACTOR;
    // Starting from the current position lets a view that was stopped midway go on without a jump.
    const Vector3 from =
        argUseCurrentPos ? argTarget->localPosition() : Vector3(GetCanvasPosition(argFromDirection, offset), 0);
    const Vector3 to(GetCanvasPosition(argToDirection, offset), 0);
    return KRTPositionTweener::GetPooledTween(
        from, to, argTarget, KRTTweenSpace::Local,
        {.duration = argDuration, .easing = argEasing, .onComplete = std::move(argCB), .curve = std::move(argCurve)});
}

KRTTweenerPtr KRTUIManager::CreateEngineAnimationTweener(const Ref<Transform>& argTarget,
                                                         std::shared_ptr<AnimationClip> argClipToPlay, Action argCB,
                                                         TweenEasing argEasing, AnimationCurve argCurve) {
    // An Animation already on the object is used again, so repeated clips don't pile up
    // components.
    const auto existing = argTarget->GetComponent<Animation>();
    return CreateEngineAnimationTweener(existing ? existing : argTarget->sceneObject().AddComponent<Animation>(),
                                        std::move(argClipToPlay), std::move(argCB), argEasing, std::move(argCurve));
}

KRTTweenerPtr KRTUIManager::CreateEngineAnimationTweener(const Ref<Animation>& argTarget,
                                                         std::shared_ptr<AnimationClip> argClipToPlay, Action argCB,
                                                         TweenEasing argEasing, AnimationCurve argCurve) {
    return KRTEngineAnimationTweener::GetPooledTween(
        argTarget, std::move(argClipToPlay),
        {.easing = argEasing, .onComplete = std::move(argCB), .curve = std::move(argCurve)});
}

Vector2 KRTUIManager::GetCanvasPosition(KRTAnchor argAnchor, Vector2 argOffset) const {
    const Vector2 side(SideOf(argAnchor, KRTAnchor::Left, KRTAnchor::Right),
                       SideOf(argAnchor, KRTAnchor::Bottom, KRTAnchor::Top));
    // On a canvas of 1200 by 600 with an offset of (100, 50), Right gives (700, 0) and Left with
    // Top gives (-700, 350). An axis without a side is multiplied by 0, which drops its offset
    // too.
    return side * (GetCanvasSize() / 2.f + argOffset);
}

Rect KRTUIManager::CalculateViewBounds(const Ref<Transform>& argView, const Ref<Transform>& argRelativeTo) const {
    // Without a transform to relate to, the bounds are given in the space of uiRoot.
    return RectUtility::RelativeBounds(argRelativeTo ? *argRelativeTo : *uiRoot, argView->rectTransform());
}

bool KRTUIManager::RemoveUITweenerForView(const View& argView, bool argTweenToEnd) {
    const Ref<Transform> target = TargetOf(argView);
    // Works on a copy, since a removal can run a completion that changes the members. The outgoing
    // tweeners are tested before the incoming one, and the search ends at the first match.
    std::vector<KRTTweenerPtr> candidates = currentViewOutTweeners;
    candidates.push_back(viewTweenerIn);
    for (const KRTTweenerPtr& candidate : candidates) {
        if (target && Animates(candidate, target)) {
            candidate->Remove(argTweenToEnd, true);
            return true;
        }
    }
    return false;
}

void KRTUIManager::HandleUIChange() {
    FinishViewTweenerIn();
    FinishCurrOutTweener();
}

void KRTUIManager::FinishViewTweenerIn() {
    // Taken out first, because its completion may show the next view.
    if (const KRTTweenerPtr tweener = std::exchange(viewTweenerIn, nullptr)) {
        tweener->Remove(true, true);
    }
}

void KRTUIManager::FinishCurrOutTweener() {
    DropFinishedOutTweeners();
    // A completion may change the list while it is being walked, so the loop runs over a copy and
    // erases by value. Tweeners that a completion adds are not finished here and stay in the list.
    for (const KRTTweenerPtr& tweener : std::vector(currentViewOutTweeners)) {
        tweener->Remove(true, true);
        std::erase(currentViewOutTweeners, tweener);
    }
}

void KRTUIManager::DropFinishedOutTweeners() {
    // The predicate is called through the pointers, so the list must hold no null entry.
    std::erase_if(currentViewOutTweeners, std::mem_fn(&KRTTweenerBase::tweenCompleted));
}
