/*
 * Plays a gem's hint and target-shake clips through the base view's animation controller, and
 * supplies the tween with which the base class destroys it, adding the shards and the sound.
 */
#include "board/objects/BasicGemView.h"

#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(BasicGemView);

void BasicGemView::Fields(FieldVisitor& argField) {
    LumObjectViewBase::Fields(argField);
    argField("hintGlowAnimClip", hintGlowAnimClip);
    argField("targetShakeAnimClip", targetShakeAnimClip);
    argField("destroyTweenDuration", destroyTweenDuration);
}

void BasicGemView::CancelAllAnimations() {
    // The clip is ended first, so the base class's reset has the last word on the pose.
    StopCurrentStateAnimation();
    LumObjectViewBase::CancelAllAnimations();
}

void BasicGemView::StartHintGlowStateAnimation() {
    PlayHintClip(hintGlowAnimClip);
}

void BasicGemView::StartTargetShakeStateAnimation() {
    animationController->Play(targetShakeAnimClip);
}

KRTTweenerPtr BasicGemView::GetDestroyObjectTween(float argDelay, Action argOnComplete) {
    StopCurrentStateAnimation();
    SyncViewWithModel();
    const auto shrink =
        KRTScaleTweener::Create(Vector3(1), Vector3(0, 0, 1), visualRoot,
                                {destroyTweenDuration, argDelay, TweenEasing::Linear, std::move(argOnComplete)});
    // The colour is read now, while the model is surely there, because this handler runs only
    // after the delay. Shards and sound thus come with the first shrinking, not with the call.
    shrink->onTweenBegan += Bind(this, [this, colorIndex = model->definition()->colorIndex] {
        LumBoardView::instance()->PlayBreakEffect(transform().position(), colorIndex);
        PlayWithVibration(LumAudioHooks::instance().gemBreakSounds);
    });
    return shrink;
}

}  // namespace Lumara
